#pragma once

// Numbers to and from text, the same way in every build. The standard library of the browser
// build has integer std::from_chars / std::to_chars only; this is the one place floats are read
// (fast_float, exact like std::from_chars) and written (the shortest digits that read back as
// the same value, found with snprintf). Native builds use the same code, so a replay or a
// settings file reads and writes alike everywhere.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace Engine {

/// A finite number as decimal digits: |value| = d0.d1d2... x 10^exponent.
struct DecimalDigits {
  bool negative = false;
  std::string digits;  // no leading zero except for the value zero ("0")
  int exponent = 0;
};

/// The fewest significant digits that read back as exactly `value` (finite values only).
DecimalDigits ShortestDigits(float value);
DecimalDigits ShortestDigits(double value);

enum class NumberFormat {
  Shortest,    // fixed or scientific, whichever is shorter (fixed on a tie), like std::to_chars
  Fixed,       // no exponent: 1e20 is "100000000000000000000"
  Scientific,  // "1.5e+00"
};

/// The shortest text that reads back as exactly `value`; "inf", "-inf", "nan" for the others.
std::string NumberText(float value, NumberFormat format = NumberFormat::Shortest);
std::string NumberText(double value, NumberFormat format = NumberFormat::Shortest);

/// std::from_chars for floats (general format: fixed or scientific, "inf", "nan"; no leading
/// '+' or space), correctly rounded.
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);

/// The whole text as one number: no sign other than '-', nothing before or after it; a float
/// must be finite. `out` is unchanged when the text is refused.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  T value{};
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<T>) {
    result = FromChars(text.data(), end, value);
    if (result.ec == std::errc{} && !(value - value == T{0})) return false;  // inf or nan
  } else {
    result = std::from_chars(text.data(), end, value);
  }
  if (result.ec != std::errc{} || result.ptr != end) return false;
  out = value;
  return true;
}

}  // namespace Engine
