/*
 * Reads a UI sound row: its id, asset name, priority and volume, in order.
 */
#include "game/DataTable/DRUISound.h"

namespace Zavrin {

bool DRUISound::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  cells.Skip().Read(m_Id).Skip().Read(m_AssetName).Read(m_Priority).Read(m_Volume);
  return Finish(cells);
}

}  // namespace Zavrin
