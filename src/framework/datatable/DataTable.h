#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/datatable/DataTableBase.h"
#include "framework/datatable/DataTableText.h"

namespace Framework {

/// The rows of one row type, kept sorted by id. Filled once by Parse and never changed after,
/// so row pointers and the span of all rows stay valid as long as the table.
template <class T>
class DataTable final : public DataTableBase {
  static_assert(std::is_base_of_v<DataRowBase, T>, "a row type derives from DataRowBase");

 public:
  using DataTableBase::DataTableBase;

  /// nullptr when no row has this id.
  const T* GetDataRow(int id) const {
    auto it = std::lower_bound(m_Rows.begin(), m_Rows.end(), id,
                               [](const T& row, int key) { return row.Id() < key; });
    return it != m_Rows.end() && it->Id() == id ? &*it : nullptr;
  }
  bool HasDataRow(int id) const override { return GetDataRow(id) != nullptr; }
  const DataRowBase* GetDataRowBase(int id) const override { return GetDataRow(id); }
  std::size_t Count() const override { return m_Rows.size(); }
  /// Every row in id order.
  std::span<const T> GetAllDataRows() const { return m_Rows; }
  /// nullptr for an empty table.
  const T* MinIdDataRow() const { return m_Rows.empty() ? nullptr : &m_Rows.front(); }
  const T* MaxIdDataRow() const { return m_Rows.empty() ? nullptr : &m_Rows.back(); }

  bool Parse(std::string_view text, void* userData, std::string* error) override {
    std::vector<T> rows;
    rows.reserve(DataTableText::EstimateLineCount(text));
    // Tables are written in id order, and while every id is above the one before no id can
    // repeat; only once that stops holding are the ids seen so far kept in a set.
    bool ascending = true;
    std::unordered_set<int> ids;
    std::string failure;
    DataTableText::ForEachDataLine(text, [&](std::string_view line, int lineNumber) {
      T row;
      if (!row.ParseDataRow(line, userData)) {
        failure = ParseFailure(line, lineNumber, row.ParseError());
        return false;
      }
      const int id = row.Id();
      if (ascending && !rows.empty() && id <= rows.back().Id()) {
        ascending = false;
        ids.reserve(rows.size() * 2);
        for (const T& earlier : rows) ids.insert(earlier.Id());
      }
      if (!ascending && !ids.insert(id).second) {
        failure = DuplicateIdFailure(id);
        return false;
      }
      rows.push_back(std::move(row));
      return true;
    });
    if (!failure.empty()) {
      if (error != nullptr) *error = std::move(failure);
      return false;
    }
    auto byId = [](const T& a, const T& b) { return a.Id() < b.Id(); };
    if (!std::is_sorted(rows.begin(), rows.end(), byId)) std::sort(rows.begin(), rows.end(), byId);
    m_Rows = std::move(rows);
    return true;
  }

 private:
  std::vector<T> m_Rows;
};

}  // namespace Framework
