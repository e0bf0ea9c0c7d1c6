#pragma once

#include <string_view>

#include "framework/datatable/DataRowBase.h"

namespace Zavrin {

/// Table "PlayerInfo": the player's stats at one level (id = 10000 + level).
/// Cells: 0 unread, 1 Id, 2 unread, 3 Hp, 4 Sp, 5 Exp, 6 AutoAddExp, 7 PayAddExp.
class DRPlayerInfo final : public Framework::DataRowBase {
 public:
  int Id() const override { return m_Id; }
  /// Maximum hit points; refilled at level up.
  int Hp() const { return m_Hp; }
  /// Maximum stamina; refilled at level up.
  int Sp() const { return m_Sp; }
  /// Experience needed to leave this level (not a running total).
  int Exp() const { return m_Exp; }
  /// Experience granted every 3 seconds of play.
  int AutoAddExp() const { return m_AutoAddExp; }
  /// Experience granted by one rewarded video.
  int PayAddExp() const { return m_PayAddExp; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  int m_Id = 0;
  int m_Hp = 0;
  int m_Sp = 0;
  int m_Exp = 0;
  int m_AutoAddExp = 0;
  int m_PayAddExp = 0;
};

}  // namespace Zavrin
