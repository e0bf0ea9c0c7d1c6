#include "framework/log/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Framework::Text {

std::string Arg::FormatNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Floats print with float precision so 0.1f reads "0.1", not "0.100000001490116".
  char buffer[64];
  const float asFloat = static_cast<float>(value);
  const bool isFloat = static_cast<double>(asFloat) == value;
  auto result = isFloat ? std::to_chars(buffer, buffer + sizeof buffer, asFloat, std::chars_format::fixed)
                        : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc{}) {
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
  }
  return std::string(buffer, result.ptr);
}

std::string Percent2(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f%%", value * 100.0);
  return buffer;
}

std::string FormatArgs(std::string_view format, const std::vector<Arg>& args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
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
    if (close == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    const std::string_view inside = format.substr(i + 1, close - i - 1);
    const std::size_t colon = inside.find(':');
    const std::string_view indexText = inside.substr(0, colon);
    const std::string_view spec =
        colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
    std::size_t index = 0;
    auto [ptr, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    if (ec != std::errc{} || ptr != indexText.data() + indexText.size() || index >= args.size()) {
      out.append(format.substr(i, close - i + 1));
      i = close;
      continue;
    }
    const Arg& arg = args[index];
    if ((spec == "P2" || spec == "p2") && arg.isNumber) {
      out += Percent2(arg.number);
    } else {
      out += arg.text;
    }
    i = close;
  }
  return out;
}

}  // namespace Framework::Text
