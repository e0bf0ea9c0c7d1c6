/*
 * Reads a monster row: the shared creature cells, then the head name.
 */
#include "game/DataTable/DRMonster.h"

namespace Zavrin {

bool DRMonster::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  ReadCreatureCells(cells).Read(m_HeadName);
  return Finish(cells);
}

}  // namespace Zavrin
