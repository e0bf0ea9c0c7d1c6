#pragma once

#include <string_view>

#include "framework/datatable/DataRowBase.h"

namespace Zavrin {

/// Table "Effect": a timed visual effect; its id is also the entity row of its asset.
/// Cells: 0 unread, 1 Id, 2 unread, 3 SurvivalTime.
class DREffect final : public Framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// Seconds the effect lives.
  float SurvivalTime() const { return m_SurvivalTime; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  int m_Id = 0;
  float m_SurvivalTime = 0.0f;
};

}  // namespace Zavrin
