#pragma once

#include <string>
#include <string_view>

#include "game/DataTable/CreatureDataRow.h"

namespace Zavrin {

/// Table "Boss": a boss; the table is loaded but no boss is spawned yet. Cells 0 to 16 as
/// CreatureDataRow, then 17 SkillType, 18 StagePropertyType, 19 Tooltip, 20 HeadName,
/// 21 ToolTipSoundId.
class DRBoss final : public CreatureDataRow {
 public:
  /// The boss's skill type as a plain number.
  int SkillType() const { return m_SkillType; }
  /// Kept with the row.
  int StagePropertyType() const { return m_StagePropertyType; }
  /// Tip text of the boss.
  const std::string& Tooltip() const { return m_Tooltip; }
  /// Head picture name.
  const std::string& HeadName() const { return m_HeadName; }
  /// Sound row of the tip's sound.
  int ToolTipSoundId() const { return m_ToolTipSoundId; }

  bool ParseDataRow(std::string_view dataRowText, void* userData) override;

 private:
  int m_SkillType = 0;
  int m_StagePropertyType = 0;
  std::string m_Tooltip;
  std::string m_HeadName;
  int m_ToolTipSoundId = 0;
};

}  // namespace Zavrin
