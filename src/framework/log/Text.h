#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Framework::Text {

/// One argument of a message template, already turned into text, or kept as a number so
/// that a "{0:P2}" placeholder can format it as a percentage.
struct Arg {
  std::string text;
  double number = 0.0;
  bool isNumber = false;

  Arg(std::string_view s) : text(s) {}
  Arg(const std::string& s) : text(s) {}
  Arg(const char* s) : text(s != nullptr ? s : "") {}
  Arg(bool b) : text(b ? "True" : "False") {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) Arg(T value)
      : text(std::to_string(value)), number(static_cast<double>(value)), isNumber(true) {}
  template <std::floating_point T>
  Arg(T value)
      : text(FormatNumber(static_cast<double>(value))), number(static_cast<double>(value)), isNumber(true) {}

  /// Shortest text that reads back as the same float ("0.5", "3", "1E-05" style avoided:
  /// plain decimals).
  static std::string FormatNumber(double value);
};

/// Fills "{0}", "{1}" ... of `format` with the arguments. A number may carry a format after a
/// colon: "{n:P2}" a percentage with two decimals ("50.00%"), "{n:F1}" or "{n:0.0}" a fixed
/// number of decimals ("8.0"); the digit after "P" or "F" (0 to 15) or the zeros after the point
/// give the decimals. Other formats, and formats on texts, write the plain text. "{{" and "}}"
/// are literal braces. A placeholder without an argument stays as written.
std::string FormatArgs(std::string_view format, const std::vector<Arg>& args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatArgs(format, std::vector<Arg>{Arg(args)...});
}

/// The value with `decimals` places (0 to 15). Rounds the number as it reads (its shortest
/// text, a float's at float precision) with halves away from zero, so 0.15 gives "0.2" and
/// 7.25 "7.3", not the neighbours of their binary values; a result of zero has no sign.
std::string Fixed(double value, int decimals);
/// The value times 100 as Fixed does it, followed by "%": Percent(0.5, 2) is "50.00%".
std::string Percent(double value, int decimals);
/// The value as a percentage with two decimals: 0.5 -> "50.00%".
std::string Percent2(double value);

}  // namespace Framework::Text
