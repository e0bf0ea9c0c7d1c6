/*
 * Reads a sound row in column order; exchanging two float reads would still parse but mix up the
 * fields.
 */
#include "game/DataTable/DRSound.h"

namespace Zavrin {

bool DRSound::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  cells.Skip()
      .Read(m_Id)
      .Skip()
      .Read(m_AssetName)
      .Read(m_Priority)
      .Read(m_Loop)
      .Read(m_Volume)
      .Read(m_SpatialBlend)
      .Read(m_MaxDistance);
  return Finish(cells);
}

}  // namespace Zavrin
