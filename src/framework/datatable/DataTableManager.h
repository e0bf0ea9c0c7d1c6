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

namespace Framework {

/// The registered data tables, by full name: the row type's registered name, plus "." and the
/// table's own name when it has one ("Zavrin.DRBoss", "Zavrin.DRLevel.Hard"). Row types are
/// registered by name first, so a table can be created knowing only the name.
///
/// Creation is all or nothing: a data line that does not parse or repeats an id fails the
/// table as a whole and leaves nothing registered (the game waits for every table at start,
/// so half a table is never useful). Failures go to `error` when given, else to the log as
/// warnings.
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
};

}  // namespace Framework
