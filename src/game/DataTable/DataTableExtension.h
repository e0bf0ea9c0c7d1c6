#pragma once

#include <string_view>
#include <vector>

namespace Framework {
class DataTableManager;
}

namespace Zavrin {

/// How the game names, finds and loads its tables. A table "Boss" holds rows of the type
/// registered as "Zavrin.DRBoss" and lives in "Assets/GameMain/DataTables/Boss.txt"; a name
/// "Level_Hard" would be a second table of DRLevel rows with the own name "Hard", read from
/// "Level_Hard.txt".
namespace DataTableExtension {

inline constexpr std::string_view DataRowClassPrefixName = "Zavrin.DR";
/// The one cell separator of a data line.
inline constexpr char ColumnSplit = '\t';

/// Starts loading the table `dataTableName`; the outcome arrives later as the framework's
/// LoadDataTableSuccessEventArgs or LoadDataTableFailureEventArgs carrying `userData`.
/// Refused with a warning: an empty name, or one with two or more "_" ("Data table name is
/// invalid."), and a name whose row type is not registered ("Can not get data row type with
/// class name '<full name>'.").
void LoadDataTable(Framework::DataTableManager& dataTables, std::string_view dataTableName,
                   void* userData = nullptr);

/// The cells of a data line: cut at every tab, empty cells kept, nothing trimmed; cell 0 is
/// the text before the first tab. The cells point into `dataRowText`.
std::vector<std::string_view> SplitDataRow(std::string_view dataRowText);

}  // namespace DataTableExtension

}  // namespace Zavrin
