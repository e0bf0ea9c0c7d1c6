/*
 * Reads the leading cells shared by creature tables in strict column order, then returns the
 * reader so the derived row can continue at cell 17.
 */
#include "game/DataTable/CreatureDataRow.h"

#include "game/DataTable/EnumCell.h"

namespace Zavrin {

Framework::DataRowReader& CreatureDataRow::ReadCreatureCells(Framework::DataRowReader& cells) {
  // Skip uses up cell 0; without it, Id would be read from there.
  cells.Skip().Read(m_Id).Read(m_Name).Read(m_TypeId);
  return ReadEnumCell(cells, m_Camp)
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
      .Read(m_ViewableRange);
}

}  // namespace Zavrin
