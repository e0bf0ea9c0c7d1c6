#include "game/DataTable/DRMonster.h"

#include "game/DataTable/EnumCell.h"

namespace Zavrin {

bool DRMonster::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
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
      .Read(m_HeadName);
  return Finish(cells);
}

}  // namespace Zavrin
