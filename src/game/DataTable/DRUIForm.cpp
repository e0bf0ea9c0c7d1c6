/*
 * Reads a UI form row; its two flags are both bool, so only their order keeps them apart.
 */
#include "game/DataTable/DRUIForm.h"

namespace Zavrin {

bool DRUIForm::ParseDataRow(std::string_view dataRowText, void* /*userData*/) {
  Framework::DataRowReader cells(dataRowText);
  cells.Skip()
      .Read(m_Id)
      .Skip()
      .Read(m_AssetName)
      .Read(m_UIGroupName)
      .Read(m_AllowMultiInstance)
      .Read(m_PauseCoveredUIForm);
  return Finish(cells);
}

}  // namespace Zavrin
