#pragma once

#include <string_view>

#include "framework/datatable/DataRowBase.h"

namespace Zavrin {

/// Table "Level": a level's settings; play reads none of them, but every row must parse.
/// Cells: 0 unread, 1 Id, 2 unread, 3 MaxTime, 4 Enemy10001Count, 5 Enemy10002Count, 6 Enemy10003Count, 7
/// Enemy10004Count, 8 Enemy10005Count, 9 Enemy10006Count, 10 Boss10001Count, 11 Boss10002Count, 12
/// Boss10003Count, 13 Boss10004Count, 14 AircraftCount, 15 MonsterCount.
class DRLevel final : public Framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// The level's time in seconds.
  float MaxTime() const { return m_MaxTime; }
  int Enemy10001Count() const { return m_Enemy10001Count; }
  int Enemy10002Count() const { return m_Enemy10002Count; }
  int Enemy10003Count() const { return m_Enemy10003Count; }
  int Enemy10004Count() const { return m_Enemy10004Count; }
  int Enemy10005Count() const { return m_Enemy10005Count; }
  int Enemy10006Count() const { return m_Enemy10006Count; }
  int Boss10001Count() const { return m_Boss10001Count; }
  int Boss10002Count() const { return m_Boss10002Count; }
  int Boss10003Count() const { return m_Boss10003Count; }
  int Boss10004Count() const { return m_Boss10004Count; }
  int AircraftCount() const { return m_AircraftCount; }
  /// Total number of monsters of the level.
  int MonsterCount() const { return m_MonsterCount; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  int m_Id = 0;
  float m_MaxTime = 0.0f;
  int m_Enemy10001Count = 0;
  int m_Enemy10002Count = 0;
  int m_Enemy10003Count = 0;
  int m_Enemy10004Count = 0;
  int m_Enemy10005Count = 0;
  int m_Enemy10006Count = 0;
  int m_Boss10001Count = 0;
  int m_Boss10002Count = 0;
  int m_Boss10003Count = 0;
  int m_Boss10004Count = 0;
  int m_AircraftCount = 0;
  int m_MonsterCount = 0;
};

}  // namespace Zavrin
