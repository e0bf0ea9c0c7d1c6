/*
 * Turns a table name into a row type, an own name and an asset path, and starts the load only when
 * the row type is registered. It also cuts a data line into cells that view the caller's text,
 * which must outlive them.
 */
#include "game/DataTable/DataTableExtension.h"

#include <string>

#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/DataTableText.h"
#include "framework/log/Log.h"
#include "game/Base/AssetUtility.h"

namespace Zavrin::DataTableExtension {

void LoadDataTable(Framework::DataTableManager& dataTables, std::string_view dataTableName, void* userData) {
  if (dataTableName.empty()) {
    Framework::Log::Warning("Data table name is invalid.");
    return;
  }
  // "Row" or "Row_Table"; a second "_" makes the name mean nothing.
  const std::size_t split = dataTableName.find('_');
  if (split != std::string_view::npos && dataTableName.find('_', split + 1) != std::string_view::npos) {
    Framework::Log::Warning("Data table name is invalid.");
    return;
  }
  // Without a "_" split is npos and substr gives the whole name. "Level_" gives the row "Level"
  // and an empty table name.
  const std::string_view rowName = dataTableName.substr(0, split);
  const std::string_view tableName =
      split == std::string_view::npos ? std::string_view{} : dataTableName.substr(split + 1);

  std::string rowTypeName(DataRowClassPrefixName);
  rowTypeName.append(rowName);
  if (!dataTables.HasDataRowType(rowTypeName)) {
    Framework::Log::Warning("Can not get data row type with class name '{0}'.", rowTypeName);
    return;
  }
  dataTables.LoadDataTable(rowTypeName, tableName, AssetUtility::GetDataTableAsset(dataTableName), userData);
}

std::vector<std::string_view> SplitDataRow(std::string_view dataRowText) {
  // The count comes first so that SplitCells receives one slot per cell.
  std::vector<std::string_view> cells(Framework::DataTableText::CountCells(dataRowText));
  Framework::DataTableText::SplitCells(dataRowText, cells);
  return cells;
}

}  // namespace Zavrin::DataTableExtension
