/*
 * Parses an effect row; the second Skip passes cell 2, so SurvivalTime comes from cell 3.
 */
#include "game/DataTable/DREffect.h"

namespace Zavrin {

bool DREffect::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  cells.Skip().Read(m_Id).Skip().Read(m_SurvivalTime);
  return Finish(cells);
}

}  // namespace Zavrin
