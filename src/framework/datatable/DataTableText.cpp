#include "framework/datatable/DataTableText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Framework::DataTableText {

namespace {

constexpr std::string_view WhiteSpace = " \t\r\n\v\f";

// from_chars takes no leading '+'; a sign after the '+' ("+-1") stays refused.
std::string_view DropPlus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  text = DropPlus(Trim(text));
  if (text.empty()) return false;
  T value{};
  const char* end = text.data() + text.size();
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<T>) {
    result = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (result.ec == std::errc{} && !std::isfinite(value)) return false;
  } else {
    result = std::from_chars(text.data(), end, value);
  }
  if (result.ec != std::errc{} || result.ptr != end) return false;
  out = value;
  return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

std::size_t SplitCells(std::string_view line, std::span<std::string_view> out) {
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    const std::size_t end = tab == std::string_view::npos ? line.size() : tab;
    if (count < out.size()) out[count] = line.substr(start, end - start);
    ++count;
    if (tab == std::string_view::npos) return count;
    start = tab + 1;
  }
}

std::size_t CountCells(std::string_view line) {
  std::size_t count = 1;
  for (const char c : line) count += c == '\t' ? 1 : 0;
  return count;
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(WhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

bool ParseInt(std::string_view text, int& out) { return ParseNumber(text, out); }
bool ParseFloat(std::string_view text, float& out) { return ParseNumber(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseNumber(text, out); }

bool ParseBool(std::string_view text, bool& out) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) {
    out = true;
    return true;
  }
  if (EqualsIgnoreCase(text, "false")) {
    out = false;
    return true;
  }
  return false;
}

}  // namespace Framework::DataTableText
