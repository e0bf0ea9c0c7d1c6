/*
 * Parses a level row by reading its cells strictly left to right into the fields.
 */
#include "game/DataTable/DRLevel.h"

namespace Zavrin {

bool DRLevel::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  // The order of the chain is the column order: after MaxTime in cell 3, Enemy10001Count takes
  // cell 4 and MonsterCount ends at 15.
  cells.Skip()
      .Read(m_Id)
      .Skip()
      .Read(m_MaxTime)
      .Read(m_Enemy10001Count)
      .Read(m_Enemy10002Count)
      .Read(m_Enemy10003Count)
      .Read(m_Enemy10004Count)
      .Read(m_Enemy10005Count)
      .Read(m_Enemy10006Count)
      .Read(m_Boss10001Count)
      .Read(m_Boss10002Count)
      .Read(m_Boss10003Count)
      .Read(m_Boss10004Count)
      .Read(m_AircraftCount)
      .Read(m_MonsterCount);
  return Finish(cells);
}

}  // namespace Zavrin
