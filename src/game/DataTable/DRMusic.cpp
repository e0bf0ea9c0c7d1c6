/*
 * Reads the id and asset name of a music row, skipping unread cells.
 */
#include "game/DataTable/DRMusic.h"

namespace Zavrin {

bool DRMusic::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  cells.Skip().Read(m_Id).Skip().Read(m_AssetName);
  return Finish(cells);
}

}  // namespace Zavrin
