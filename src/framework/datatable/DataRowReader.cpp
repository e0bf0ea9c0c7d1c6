#include "framework/datatable/DataRowReader.h"

#include "framework/datatable/DataTableText.h"
#include "framework/log/Text.h"

namespace Framework {

std::string_view DataRowReader::Next() {
  if (!Ok()) return {};
  if (m_End) {
    FailMissingCell();
    return {};
  }
  // Number cells are a few bytes, where a plain loop beats a memchr call; text cells can be
  // long, so past the first bytes memchr takes over.
  constexpr std::size_t ShortCell = 12;
  const std::size_t head = m_Rest.size() < ShortCell ? m_Rest.size() : ShortCell;
  std::size_t tab = 0;
  while (tab < head && m_Rest[tab] != '\t') ++tab;
  if (tab == head) tab = m_Rest.find('\t', head);
  if (tab == std::string_view::npos) tab = m_Rest.size();
  const std::string_view cell = m_Rest.substr(0, tab);
  if (tab == m_Rest.size()) {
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

// The converter is a template argument so that it is inlined into each Read.
template <auto Parse, class T>
DataRowReader& DataRowReader::ReadWith(T& out, std::string_view what) {
  const std::string_view cell = Next();
  if (Ok() && !Parse(cell, out)) FailCell(cell, what);
  return *this;
}

DataRowReader& DataRowReader::Read(int& out) { return ReadWith<&DataTableText::ParseInt>(out, "an integer"); }
DataRowReader& DataRowReader::Read(float& out) {
  return ReadWith<&DataTableText::ParseFloat>(out, "a number");
}
DataRowReader& DataRowReader::Read(double& out) {
  return ReadWith<&DataTableText::ParseDouble>(out, "a number");
}
DataRowReader& DataRowReader::Read(bool& out) {
  return ReadWith<&DataTableText::ParseBool>(out, "'True' or 'False'");
}

DataRowReader& DataRowReader::Read(std::string& out) {
  const std::string_view cell = Next();
  if (Ok()) out.assign(cell);
  return *this;
}

// The failures are out of line and cold: formatting their message would otherwise give every
// cell read the stack frame and register saves of a call to Text::Format.
[[gnu::cold, gnu::noinline]] void DataRowReader::FailMissingCell() {
  Fail(Text::Format("cell {0} is missing (the line has {1} cells)", m_Cell, m_Cell));
}

[[gnu::cold, gnu::noinline]] void DataRowReader::FailCell(std::string_view cell, std::string_view what) {
  Fail(Text::Format("cell {0} '{1}' is not {2}", m_Cell - 1, cell, what));
}

void DataRowReader::Fail(std::string message) {
  if (Ok()) m_Error = message.empty() ? std::string("the row is invalid") : std::move(message);
}

}  // namespace Framework
