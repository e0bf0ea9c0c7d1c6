/*
 * Creates, finds and destroys tables in a map that owns them by full name. CreateDataTable looks
 * up the row type's factory, refuses a taken name, parses, and registers the table only after
 * that. LoadDataTable ends in the same call once its text has arrived, so the row type must be
 * registered by then.
 */
#include "framework/datatable/DataTableManager.h"

#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/log/Log.h"

namespace Framework {

std::string DataTableManager::FullName(std::string_view rowTypeName, std::string_view tableName) {
  std::string name(rowTypeName);
  if (!tableName.empty()) name.append(".").append(tableName);
  return name;
}

// Returns nullptr in both branches, so a caller can report and leave with a single `return
// Fail(...)`.
DataTableBase* DataTableManager::Fail(std::string message, std::string* error) const {
  if (error != nullptr) {
    *error = std::move(message);
  } else {
    // The message is an argument, not the format, because a data line quoted in it may itself
    // contain braces.
    Log::Warning("{0}", message);
  }
  return nullptr;
}

DataTableBase* DataTableManager::CreateDataTable(std::string_view rowTypeName, std::string_view tableName,
                                                 std::string_view text, void* userData, std::string* error) {
  auto rowType = m_RowTypes.find(rowTypeName);
  if (rowType == m_RowTypes.end()) {
    return Fail(Text::Format("Can not get data row type with class name '{0}'.", rowTypeName), error);
  }
  std::string fullName = FullName(rowTypeName, tableName);
  if (HasDataTable(fullName)) return Fail(Text::Format("Already exist data table '{0}'.", fullName), error);
  std::unique_ptr<DataTableBase> table = rowType->second.make(fullName);
  std::string failure;
  // The table is still owned by the local pointer here, so a failed parse destroys it and the map
  // never sees it.
  if (!table->Parse(text, userData, &failure)) return Fail(std::move(failure), error);
  DataTableBase* created = table.get();
  m_Tables.emplace(std::move(fullName), std::move(table));
  return created;
}

void DataTableManager::LoadDataTable(std::string_view rowTypeName, std::string_view tableName,
                                     std::string_view dataTableAssetName, void* userData) {
  static constexpr TextAssetLoader::FailureTexts Texts{
      "Load data table failure, asset name '{0}', status '{1}', error message '{2}'.",
      "Data table asset '{0}' is invalid."};
  // The names are copied into strings because the callbacks run on a later frame, when the
  // caller's views may be gone. `userData` is kept as a bare pointer and must stay valid until
  // then.
  m_Loader.Load<LoadDataTableSuccessEventArgs, LoadDataTableFailureEventArgs>(
      this, dataTableAssetName, userData, Texts,
      [this, rowType = std::string(rowTypeName), table = std::string(tableName), userData](
          const std::string& text, std::string* error) {
        // The rows see the request's user data, as with any other creation.
        return CreateDataTable(rowType, table, text, userData, error) != nullptr;
      },
      [rowType = std::string(rowTypeName), table = std::string(tableName)](auto& args) {
        args.DataRowTypeName = rowType;
        args.DataTableName = table;
      });
}

DataTableBase* DataTableManager::GetDataTable(std::string_view fullName) const {
  auto it = m_Tables.find(fullName);
  return it == m_Tables.end() ? nullptr : it->second.get();
}

bool DataTableManager::DestroyDataTable(std::string_view fullName) {
  auto it = m_Tables.find(fullName);
  if (it == m_Tables.end()) return false;
  // Erasing frees the table, so pointers to it from GetDataTable or CreateDataTable dangle
  // afterwards.
  m_Tables.erase(it);
  return true;
}

}  // namespace Framework
