/*
 * Writes floats as the shortest decimal text that reads back to the same value, and reads them
 * through fast_float. Writing first reduces the number to digits and an exponent, then lays these
 * out as fixed or scientific text. The digit search checks itself with the same parser callers
 * get, so both directions agree.
 */
#include "engine/core/NumberText.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine {

namespace {

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  const fast_float::from_chars_result result = fast_float::from_chars(first, last, value);
  return {result.ptr, result.ec};
}

// printf's "%.*e" rounds correctly, so the first precision whose text reads back as `value` gives
// the closest of the shortest decimal forms, the one std::to_chars writes.
template <class T>
DecimalDigits Shortest(T value) {
  char buffer[64];
  int length = 0;
  // Precision counts the digits after the first, so the last pass writes max_digits10 significant
  // digits, enough for every finite value to read back.
  for (int precision = 0; precision < std::numeric_limits<T>::max_digits10; ++precision) {
    length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
    // Reading back as T, not double, lets 0.1f stop at "1e-01" although its widened value differs
    // from 0.1.
    T back{};
    Parse(buffer, buffer + length, back);
    if (back == value) break;
  }
  DecimalDigits out;
  const char* p = buffer;
  const char* end = buffer + length;
  if (*p == '-') {
    out.negative = true;
    ++p;
  }
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') out.digits += *p;
  }
  if (p != end) {
    ++p;
    // std::from_chars refuses a leading '+', but takes the '-' of "e-05" itself.
    if (*p == '+') ++p;
    std::from_chars(p, end, out.exponent);
  }
  return out;
}

template <class T>
std::string FixedText(T value, const DecimalDigits& d) {
  const int count = static_cast<int>(d.digits.size());
  if (d.exponent + 1 > count) {
    // A whole number past its significant digits is written exactly, as std::to_chars does:
    // 1e23 reads "99999999999999991611392", not a one and zeros that name another number.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
  }
  std::string out = d.negative ? "-" : "";
  if (d.exponent < 0) {
    out += "0.";
    // Digits "123" with exponent -3 get two zeros: "0.00123".
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    return out + d.digits;
  }
  // Digits "12345" with exponent 3 have four whole digits: "1234.5".
  const int whole = d.exponent + 1;
  out.append(d.digits, 0, static_cast<std::size_t>(whole));
  if (whole < count) out += '.' + d.digits.substr(static_cast<std::size_t>(whole));
  return out;
}

std::string ScientificText(const DecimalDigits& d) {
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return out + exponent;
}

template <class T>
std::string Text(T value, NumberFormat format) {
  // NaN and infinity must leave here, since Shortest expects digits and an exponent, and NaN never
  // equals its read-back.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const DecimalDigits digits = Shortest(value);
  switch (format) {
    case NumberFormat::Fixed: return FixedText(value, digits);
    case NumberFormat::Scientific: return ScientificText(digits);
    case NumberFormat::Shortest: break;
  }
  std::string fixed = FixedText(value, digits);
  std::string scientific = ScientificText(digits);
  // 1000 stays "1000" against "1e+03", while 100000 becomes "1e+05", one character shorter.
  return scientific.size() < fixed.size() ? scientific : fixed;
}

}  // namespace

DecimalDigits ShortestDigits(float value) { return Shortest(value); }
DecimalDigits ShortestDigits(double value) { return Shortest(value); }

std::string NumberText(float value, NumberFormat format) { return Text(value, format); }
std::string NumberText(double value, NumberFormat format) { return Text(value, format); }

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

}  // namespace Engine
