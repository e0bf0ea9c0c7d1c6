#pragma once

#include <string>
#include <string_view>

#include "framework/datatable/DataRowReader.h"

namespace Framework {

/// One row of a data table: created empty, filled once from one data line, then only read.
/// A row type must be default-constructible and movable (tables keep rows by value).
class DataRowBase {
 public:
  DataRowBase() = default;
  DataRowBase(const DataRowBase&) = default;
  DataRowBase(DataRowBase&&) noexcept = default;
  DataRowBase& operator=(const DataRowBase&) = default;
  DataRowBase& operator=(DataRowBase&&) noexcept = default;
  virtual ~DataRowBase() = default;

  /// The key of the row, unique within its table.
  virtual int Id() const = 0;
  /// Fills every field from the whole data line (cell 0 is the text before the first tab).
  /// userData: what the table's creator passed. False when the line does not fit the row type;
  /// ParseError() then says why.
  virtual bool ParseDataRow(std::string_view dataRowText, void* userData) = 0;

  /// Why the last ParseDataRow failed; empty when it did not say.
  const std::string& ParseError() const { return m_ParseError; }

 protected:
  /// Records why the parse failed; returns false so that `return Fail("...")` reads well.
  bool Fail(std::string message);
  /// The reader's outcome as the result of ParseDataRow (its error becomes ParseError()).
  bool Finish(const DataRowReader& reader);

 private:
  std::string m_ParseError;
};

}  // namespace Framework
