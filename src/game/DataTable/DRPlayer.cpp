/*
 * Reads a player row cell by cell, in column order, and lets Finish give the result.
 */
#include "game/DataTable/DRPlayer.h"

#include "game/DataTable/EnumCell.h"

namespace Zavrin {

bool DRPlayer::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  cells.Skip().Read(m_Id).Skip().Read(m_TypeId);
  // ReadEnumCell returns the same reader, so the chain goes on at cell 5.
  ReadEnumCell(cells, m_Camp)
      .Read(m_MoveSpeed)
      .Read(m_FlySpeed)
      .Read(m_AttackPower)
      .Read(m_Defense)
      .Read(m_MaxHp)
      .Read(m_MinFlyHeight)
      .Read(m_MaxFlyHeight)
      .Read(m_OnGroundDis)
      .Read(m_RotateSpeed)
      .Read(m_FlyMoveSpeed);
  return Finish(cells);
}

}  // namespace Zavrin
