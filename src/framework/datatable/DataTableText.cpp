#include "framework/datatable/DataTableText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/NumberText.h"

namespace Framework::DataTableText {

namespace {

constexpr bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// from_chars takes no leading '+'; a sign after the '+' ("+-1") stays refused.
std::string_view DropPlus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  // Almost every cell is a bare number ("42", "-1.5"): only the others need trimming and the
  // leading '+' dropped.
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '-') || !IsDigit(text.back())) {
    text = DropPlus(Trim(text));
  }
  return Engine::ParseNumber(text, out);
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

std::size_t EstimateLineCount(std::string_view text) {
  // One memchr per line; a text of CR-only breaks has no LF at all.
  const char lineEnd = text.find('\n') != std::string_view::npos ? '\n' : '\r';
  std::size_t count = 1;
  for (std::size_t at = text.find(lineEnd); at != std::string_view::npos; at = text.find(lineEnd, at + 1))
    ++count;
  return count;
}

std::size_t CountCells(std::string_view line) {
  std::size_t count = 1;
  for (const char c : line) count += c == '\t' ? 1 : 0;
  return count;
}

std::string_view Trim(std::string_view text) {
  // A loop over a character test: a set search (find_first_not_of) costs a search of the set
  // for every character, and almost every cell has nothing to trim.
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsWhiteSpace(text[first])) ++first;
  while (last > first && IsWhiteSpace(text[last - 1])) --last;
  return text.substr(first, last - first);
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
