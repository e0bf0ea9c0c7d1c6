#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/datatable/DataRowBase.h"

namespace Framework {

/// What every data table offers without knowing its row type.
class DataTableBase {
 public:
  explicit DataTableBase(std::string fullName) : m_FullName(std::move(fullName)) {}
  virtual ~DataTableBase() = default;
  DataTableBase(const DataTableBase&) = delete;
  DataTableBase& operator=(const DataTableBase&) = delete;

  /// The row type's full name, plus "." and the table's own name when it has one.
  const std::string& FullName() const { return m_FullName; }
  virtual std::size_t Count() const = 0;
  virtual bool HasDataRow(int id) const = 0;
  /// nullptr when absent; lives as long as the table.
  virtual const DataRowBase* GetDataRowBase(int id) const = 0;

  /// Fills the empty table from a table file's text, all or nothing: the first data line that
  /// does not parse, or repeats an id, fails the whole text (nothing is kept) with `error` set.
  virtual bool Parse(std::string_view text, void* userData, std::string* error) = 0;

 protected:
  /// "Can not parse data table '<table>' at '<line>' with exception 'line <n>: <reason>'."
  std::string ParseFailure(std::string_view line, int lineNumber, std::string_view reason) const;
  /// "Already exist '<id>' in data table '<table>'."
  std::string DuplicateIdFailure(int id) const;

 private:
  std::string m_FullName;
};

}  // namespace Framework
