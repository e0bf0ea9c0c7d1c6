#include "framework/datatable/DataRowReader.h"

#include "framework/datatable/DataTableText.h"
#include "framework/log/Text.h"

namespace Framework {

std::string_view DataRowReader::Next() {
  if (!Ok()) return {};
  if (m_End) {
    Fail(Text::Format("cell {0} is missing (the line has {1} cells)", m_Cell, m_Cell));
    return {};
  }
  const std::size_t tab = m_Rest.find('\t');
  std::string_view cell = m_Rest.substr(0, tab);
  if (tab == std::string_view::npos) {
    m_End = true;
    m_Rest = {};
  } else {
    m_Rest.remove_prefix(tab + 1);
  }
  ++m_Cell;
  return cell;
}

DataRowReader& DataRowReader::Skip(int count) {
  for (int i = 0; i < count; ++i) Next();
  return *this;
}

template <class T>
DataRowReader& DataRowReader::ReadWith(T& out, bool (*parse)(std::string_view, T&), std::string_view what) {
  const std::string_view cell = Next();
  if (Ok() && !parse(cell, out)) Fail(Text::Format("cell {0} '{1}' is not {2}", m_Cell - 1, cell, what));
  return *this;
}

DataRowReader& DataRowReader::Read(int& out) { return ReadWith(out, &DataTableText::ParseInt, "an integer"); }
DataRowReader& DataRowReader::Read(float& out) {
  return ReadWith(out, &DataTableText::ParseFloat, "a number");
}
DataRowReader& DataRowReader::Read(double& out) {
  return ReadWith(out, &DataTableText::ParseDouble, "a number");
}
DataRowReader& DataRowReader::Read(bool& out) {
  return ReadWith(out, &DataTableText::ParseBool, "'True' or 'False'");
}

DataRowReader& DataRowReader::Read(std::string& out) {
  const std::string_view cell = Next();
  if (Ok()) out.assign(cell);
  return *this;
}

void DataRowReader::Fail(std::string message) {
  if (Ok()) m_Error = message.empty() ? std::string("the row is invalid") : std::move(message);
}

}  // namespace Framework
