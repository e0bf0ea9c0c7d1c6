#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace Framework::DataTableText {

/// Calls fn(line, lineNumber) for every line of `text` (lineNumber counts from 1). A line ends at
/// CR, LF or CR LF (one break); a break at the very end adds no further line, two breaks in a
/// row give an empty line. fn returns false to stop; the result is false when it stopped.
template <class F>
bool ForEachLine(std::string_view text, F&& fn) {
  // The next LF and the next CR are each looked up (memchr) only once the line start has passed
  // them, so the text is scanned once whichever break it uses; a set search (find_first_of)
  // would test every byte against the set one by one.
  constexpr std::size_t None = std::string_view::npos;
  std::size_t nextLf = text.find('\n');
  std::size_t nextCr = text.find('\r');
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    if (nextLf != None && nextLf < start) nextLf = text.find('\n', start);
    if (nextCr != None && nextCr < start) nextCr = text.find('\r', start);
    std::size_t end = nextLf < nextCr ? nextLf : nextCr;
    if (end == None) end = text.size();
    if (!fn(text.substr(start, end - start), ++lineNumber)) return false;
    start = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
  }
  return true;
}

/// About the number of lines of `text`, at least 1 (exact for one kind of line break): enough to
/// reserve room for its rows without a second pass over the line logic.
std::size_t EstimateLineCount(std::string_view text);

/// A line that carries data: not empty and not starting with '#' (only the very first character
/// counts: " #x" is data).
inline bool IsDataLine(std::string_view line) { return !line.empty() && line.front() != '#'; }

/// ForEachLine restricted to data lines; lineNumber still counts every line of the file.
template <class F>
bool ForEachDataLine(std::string_view text, F&& fn) {
  return ForEachLine(text, [&fn](std::string_view line, int lineNumber) {
    return !IsDataLine(line) || fn(line, lineNumber);
  });
}

/// Cuts `line` at every tab, empty cells kept, nothing trimmed. Writes the first out.size()
/// cells into `out` and returns how many cells the line has (which may be more).
std::size_t SplitCells(std::string_view line, std::span<std::string_view> out);
/// The number of tab-separated cells of `line` (an empty line is one empty cell).
std::size_t CountCells(std::string_view line);

/// `text` without the white space around it.
std::string_view Trim(std::string_view text);

/// Decimal integer with an optional sign, white space around it allowed; false on anything
/// else (out of range included), leaving `out` untouched.
bool ParseInt(std::string_view text, int& out);
/// Decimal number with '.' as the point and an optional exponent, white space around it
/// allowed; infinities and NaN are refused.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);
/// "True" or "False" in any case, white space around it allowed.
bool ParseBool(std::string_view text, bool& out);

}  // namespace Framework::DataTableText
