/*
 * Reads one level's stats; five integers follow in a row, so only their order tells them apart.
 */
#include "game/DataTable/DRPlayerInfo.h"

namespace Zavrin {

bool DRPlayerInfo::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  cells.Skip().Read(m_Id).Skip().Read(m_Hp).Read(m_Sp).Read(m_Exp).Read(m_AutoAddExp).Read(m_PayAddExp);
  return Finish(cells);
}

}  // namespace Zavrin
