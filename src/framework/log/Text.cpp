/*
 * Fills message templates and writes numbers as text. Rounding works on a number's shortest
 * decimal digits rather than on its binary value: the digits are fetched, shifted for a
 * percentage, rounded as text and then written out place by place. The template scan picks a fixed
 * or percentage form when a placeholder asks for one and otherwise uses the text prepared in the
 * argument. Nothing here keeps state between calls.
 */
#include "framework/log/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/NumberText.h"

namespace Framework::Text {

std::string Arg::FormatNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Floats print with float precision so 0.1f reads "0.1", not "0.100000001490116".
  const float asFloat = static_cast<float>(value);
  // A double that survives the trip through float counts as a float: a widened 0.1f does, while
  // the double 0.1 does not and keeps its own digits.
  const bool isFloat = static_cast<double>(asFloat) == value;
  std::string text = isFloat ? Engine::NumberText(asFloat, Engine::NumberFormat::Fixed)
                             : Engine::NumberText(value, Engine::NumberFormat::Fixed);
  if (text.size() < 64) return text;
  // Hundreds of digits help nobody reading a log line.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

namespace {

constexpr int MaxDecimals = 15;

// Digit i stands for 10^(exponent - i).
using Digits = Engine::DecimalDigits;

Digits ShortestDigits(double value) {
  const float asFloat = static_cast<float>(value);
  // A value that is exactly a float reads at float precision, as FormatNumber writes it.
  const bool isFloat = static_cast<double>(asFloat) == value;
  return isFloat ? Engine::ShortestDigits(asFloat) : Engine::ShortestDigits(value);
}

// Keeps the digits down to 10^-decimals, rounding the first dropped digit half away from zero.
void RoundToDecimals(Digits& d, int decimals) {
  // The number of leading digits that stay. 7.25 is "725" with exponent 0, so one decimal keeps 2,
  // the dropped '5' rounds up and "73" remains.
  const int keep = d.exponent + decimals + 1;
  if (keep >= static_cast<int>(d.digits.size())) return;
  const bool up = keep >= 0 && d.digits[static_cast<std::size_t>(keep)] >= '5';
  // No digit survives, so the result is either one unit of the last place or zero: at one decimal
  // 0.06 becomes 0.1, and 0.04 becomes empty digits, which read as zeros.
  if (keep <= 0) {
    d.digits = up ? "1" : "";
    d.exponent = up ? -decimals : 0;
    return;
  }
  d.digits.resize(static_cast<std::size_t>(keep));
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
    d.digits[static_cast<std::size_t>(i--)] = '0';
  // The carry ran past the first digit: 9.96 at one decimal goes from "99" to "00", then to "100"
  // with exponent 1, which is 10.0.
  if (i < 0) {
    d.digits.insert(d.digits.begin(), '1');
    ++d.exponent;
  } else {
    ++d.digits[static_cast<std::size_t>(i)];
  }
}

// `shift` multiplies by 10^shift before rounding (2 for a percentage), exactly in decimal.
std::string FormatDecimal(double value, int shift, int decimals) {
  if (!std::isfinite(value)) return Arg::FormatNumber(value);
  decimals = std::clamp(decimals, 0, MaxDecimals);
  Digits d = ShortestDigits(value);
  // Zero reads as the one digit "0" at 10^0; shifting it would write the shift's zeros ("000%").
  if (value != 0.0) d.exponent += shift;
  RoundToDecimals(d, decimals);
  // Places outside the stored digits read as '0', which gives 0.05 its leading zeros and pads 3 to
  // "3.00".
  auto digitAt = [&d](int power) {
    const int index = d.exponent - power;
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)]
                                                                   : '0';
  };
  std::string out;
  for (int power = std::max(d.exponent, 0); power >= 0; --power) out += digitAt(power);
  if (decimals > 0) out += '.';
  for (int power = -1; power >= -decimals; --power) out += digitAt(power);
  // Tested after rounding, so -0.04 at one decimal gives "0.0" without a sign.
  const bool zero = d.digits.find_first_not_of('0') == std::string::npos;
  return d.negative && !zero ? "-" + out : out;
}

// The decimals a number format asks for ("P2", "F1", "0.00"), or -1 when `numberFormat` is not one;
// `percent` tells the percentage formats apart.
int DecimalsOf(std::string_view numberFormat, bool& percent) {
  percent = false;
  if (numberFormat.size() >= 2 && (numberFormat[0] == 'P' || numberFormat[0] == 'p' ||
                                   numberFormat[0] == 'F' || numberFormat[0] == 'f')) {
    int decimals = -1;
    auto [ptr, ec] =
        std::from_chars(numberFormat.data() + 1, numberFormat.data() + numberFormat.size(), decimals);
    // The whole rest must be a number in range: "F2x" is refused by the end pointer, and "P-1",
    // which from_chars does parse, by the sign check.
    if (ec != std::errc{} || ptr != numberFormat.data() + numberFormat.size() || decimals < 0 ||
        decimals > MaxDecimals) {
      return -1;
    }
    percent = numberFormat[0] == 'P' || numberFormat[0] == 'p';
    return decimals;
  }
  if (numberFormat == "0") return 0;
  if (numberFormat.size() >= 3 && numberFormat.starts_with("0.") &&
      numberFormat.find_first_not_of('0', 2) == std::string_view::npos &&
      numberFormat.size() - 2 <= static_cast<std::size_t>(MaxDecimals)) {
    return static_cast<int>(numberFormat.size() - 2);
  }
  return -1;
}

}  // namespace

std::string Fixed(double value, int decimals) { return FormatDecimal(value, 0, decimals); }

std::string Percent(double value, int decimals) {
  std::string out = FormatDecimal(value, 2, decimals);
  // NaN and the infinities stay bare words without a percent sign.
  if (std::isfinite(value)) out += '%';
  return out;
}

std::string Percent2(double value) { return Percent(value, 2); }

std::string FormatArgs(std::string_view format, const std::vector<Arg>& args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are tested before placeholders, so "{{0}}" writes "{0}".
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    const std::size_t close = format.find('}', i);
    // An unclosed brace ends the scan; the rest is copied as it stands.
    if (close == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    const std::string_view inside = format.substr(i + 1, close - i - 1);
    const std::size_t colon = inside.find(':');
    const std::string_view indexText = inside.substr(0, colon);
    const std::string_view numberFormat =
        colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
    std::size_t index = 0;
    auto [ptr, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // Names, blanks, signs and indexes past the last argument leave the placeholder as written,
    // braces included.
    if (ec != std::errc{} || ptr != indexText.data() + indexText.size() || index >= args.size()) {
      out.append(format.substr(i, close - i + 1));
      i = close;
      continue;
    }
    const Arg& arg = args[index];
    bool percent = false;
    const int decimals = arg.isNumber ? DecimalsOf(numberFormat, percent) : -1;
    if (decimals < 0) {
      // Appended text is not scanned again, so braces inside an argument come out unchanged.
      out += arg.text;
    } else {
      out += percent ? Percent(arg.number, decimals) : Fixed(arg.number, decimals);
    }
    i = close;
  }
  return out;
}

}  // namespace Framework::Text
