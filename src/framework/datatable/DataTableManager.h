#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "framework/base/Module.h"
#include "framework/datatable/DataTable.h"
#include "framework/resource/TextAssetLoader.h"

namespace Framework {

/// The registered data tables, by full name: the row type's registered name, plus "." and the
/// table's own name when it has one ("Zavrin.DRBoss", "Zavrin.DRLevel.Hard"). Row types are
/// registered by name first, so a table can be created knowing only the name.
///
/// Creation is all or nothing: a data line that does not parse or repeats an id fails the
/// table as a whole and leaves nothing registered (the game waits for every table at start,
/// so half a table is never useful). Failures go to `error` when given, else to the log as
/// warnings.
///
/// Tables are created from a text at hand (CreateDataTable) or loaded from a table file
/// (LoadDataTable), which needs SetLoader first.
class DataTableManager : public Module {
 public:
  int Priority() const override { return ModulePriority::Passive; }
  std::string_view Name() const override { return "DataTable"; }

  /// Makes T creatable by `fullName`. A name or a type registered twice differently is a bug.
  template <class T>
  void RegisterDataRowType(std::string fullName) {
    const std::type_index type(typeid(T));
    auto known = m_RowTypeNames.find(type);
    ENGINE_ASSERT(known == m_RowTypeNames.end() || known->second == fullName, "row type registered twice");
    auto named = m_RowTypes.find(fullName);
    ENGINE_ASSERT(named == m_RowTypes.end() || named->second.type == type, "row type name taken");
    m_RowTypeNames.emplace(type, fullName);
    m_RowTypes.emplace(std::move(fullName),
                       RowType{type, [](std::string name) -> std::unique_ptr<DataTableBase> {
                                 return std::make_unique<DataTable<T>>(std::move(name));
                               }});
  }
  bool HasDataRowType(std::string_view fullName) const {
    return m_RowTypes.find(fullName) != m_RowTypes.end();
  }

  /// Where LoadDataTable reads its files and sends its outcomes; both must outlive the manager.
  void SetLoader(ResourceManager& resources, EventPool& events) { m_Loader.Bind(resources, events); }

  /// Reads the table file `dataTableAssetName` and, on a later frame, creates the table from
  /// it as CreateDataTable does; then fires (queued) LoadDataTableSuccessEventArgs, or
  /// LoadDataTableFailureEventArgs with what failed: the CreateDataTable messages, "Data table
  /// asset '<asset>' is invalid." for a file that is not a text, or "Load data table failure,
  /// asset name '<asset>', status '<status>', error message '<reason>'." for one that could not
  /// be read. Both carry `userData`.
  void LoadDataTable(std::string_view rowTypeName, std::string_view tableName,
                     std::string_view dataTableAssetName, void* userData = nullptr);

  /// "Row" or "Row.Table".
  static std::string FullName(std::string_view rowTypeName, std::string_view tableName);

  /// Parses `text` into a new table of the named row type; nullptr on failure ("Can not get
  /// data row type with class name '...'.", "Already exist data table '...'.", or the parse's).
  DataTableBase* CreateDataTable(std::string_view rowTypeName, std::string_view tableName,
                                 std::string_view text, void* userData = nullptr,
                                 std::string* error = nullptr);
  template <class T>
  DataTable<T>* CreateDataTable(std::string_view tableName, std::string_view text, void* userData = nullptr,
                                std::string* error = nullptr) {
    return static_cast<DataTable<T>*>(CreateDataTable(RowTypeName<T>(), tableName, text, userData, error));
  }

  template <class T>
  bool HasDataTable(std::string_view tableName = {}) const {
    return HasDataTable(FullName(RowTypeName<T>(), tableName));
  }
  /// nullptr when no such table is registered.
  template <class T>
  DataTable<T>* GetDataTable(std::string_view tableName = {}) const {
    return static_cast<DataTable<T>*>(GetDataTable(FullName(RowTypeName<T>(), tableName)));
  }
  template <class T>
  bool DestroyDataTable(std::string_view tableName = {}) {
    return DestroyDataTable(FullName(RowTypeName<T>(), tableName));
  }

  bool HasDataTable(std::string_view fullName) const { return m_Tables.find(fullName) != m_Tables.end(); }
  DataTableBase* GetDataTable(std::string_view fullName) const;
  /// False when there was no such table.
  bool DestroyDataTable(std::string_view fullName);
  /// Number of registered tables.
  std::size_t Count() const { return m_Tables.size(); }

 private:
  struct RowType {
    std::type_index type;
    std::function<std::unique_ptr<DataTableBase>(std::string fullName)> make;
  };

  template <class T>
  const std::string& RowTypeName() const {
    auto it = m_RowTypeNames.find(std::type_index(typeid(T)));
    ENGINE_ASSERT(it != m_RowTypeNames.end(), "row type used before RegisterDataRowType");
    return it != m_RowTypeNames.end() ? it->second : m_Unregistered;
  }
  DataTableBase* Fail(std::string message, std::string* error) const;

  std::map<std::string, RowType, std::less<>> m_RowTypes;
  std::unordered_map<std::type_index, std::string> m_RowTypeNames;
  std::map<std::string, std::unique_ptr<DataTableBase>, std::less<>> m_Tables;
  std::string m_Unregistered;
  TextAssetLoader m_Loader;  // last: pending loads are dropped before the tables go
};

}  // namespace Framework
