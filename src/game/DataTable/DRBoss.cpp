#include "game/DataTable/DRBoss.h"

#include "game/DataTable/EnumCell.h"

namespace Zavrin {

bool DRBoss::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  cells.Skip().Read(m_Id).Read(m_Name).Read(m_TypeId);
  ReadEnumCell(cells, m_Camp)
      .Read(m_MoveSpeed)
      .Read(m_AttackPower)
      .Read(m_Defense)
      .Read(m_MaxHp)
      .Read(m_RangeX)
      .Read(m_RangeY)
      .Read(m_RangeZ)
      .Read(m_AttackCd)
      .Read(m_ActiveRange)
      .Read(m_AttackDistance)
      .Read(m_PatrolMinDeviation)
      .Read(m_ViewableRange)
      .Read(m_SkillType)
      .Read(m_StagePropertyType)
      .Read(m_Tooltip)
      .Read(m_HeadName)
      .Read(m_ToolTipSoundId);
  return Finish(cells);
}

}  // namespace Zavrin
