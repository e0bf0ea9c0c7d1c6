#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace Framework {

/// Walks the tab-separated cells of one data line from cell 0 on, converting as it goes and
/// keeping the first failure ("cell 3 'abc' is not an integer"). After a failure every further
/// read leaves its target alone, so a row parser reads all its fields and checks once:
///
///   DataRowReader cells(line);
///   cells.Skip().Read(m_Id).Skip().Read(m_AssetName).Read(m_Priority);
///   return Finish(cells);   // DataRowBase
///
/// Nothing is allocated unless a failure is recorded or a text field is filled.
class DataRowReader {
 public:
  explicit DataRowReader(std::string_view line) : m_Rest(line) {}

  /// The next cell's text; a missing cell records a failure and gives "".
  std::string_view Next();
  DataRowReader& Skip(int count = 1);
  DataRowReader& Read(int& out);
  DataRowReader& Read(float& out);
  DataRowReader& Read(double& out);
  DataRowReader& Read(bool& out);
  /// The cell unchanged (possibly empty).
  DataRowReader& Read(std::string& out);
  /// An integer cell cast to the enumeration; whether the value is defined is the caller's rule.
  template <class E>
  requires std::is_enum_v<E> DataRowReader& Read(E& out) {
    int value = 0;
    const bool wasOk = Ok();
    Read(value);
    if (wasOk && Ok()) out = static_cast<E>(value);
    return *this;
  }

  bool Ok() const { return m_Error.empty(); }
  /// The first failure, empty while there is none.
  const std::string& Error() const { return m_Error; }
  /// Index of the next cell to be read.
  int CellIndex() const { return m_Cell; }
  /// Records a failure of the row's own checks (the first failure wins).
  void Fail(std::string message);

 private:
  template <auto Parse, class T>
  DataRowReader& ReadWith(T& out, std::string_view what);
  void FailMissingCell();
  void FailCell(std::string_view cell, std::string_view what);

  std::string_view m_Rest;
  int m_Cell = 0;
  bool m_End = false;  // the last cell has been handed out
  std::string m_Error;
};

}  // namespace Framework
