/*
 * Reads a scene row: its id, its asset name and its background music id.
 */
#include "game/DataTable/DRScene.h"

namespace Zavrin {

bool DRScene::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  cells.Skip().Read(m_Id).Skip().Read(m_AssetName).Read(m_BackgroundMusicId);
  return Finish(cells);
}

}  // namespace Zavrin
