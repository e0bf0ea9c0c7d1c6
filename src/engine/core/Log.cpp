#include "engine/core/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace Engine {

namespace {
// Built on first use, so code that logs during static initialization finds it ready.
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "info";
}

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

namespace {

// C0 controls and DEL, and the C1 controls as UTF-8 (U+0080 to U+009F, which a terminal may
// also act on).
std::size_t ControlLength(std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x20 || c == 0x7f) return 1;
  if (c == 0xc2 && at + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (next >= 0x80 && next <= 0x9f) return 2;
  }
  return 0;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  static constexpr char Hex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = ControlLength(text, i);
    if (length == 0) {
      out += text[i++];
      continue;
    }
    const auto code =
        length == 1 ? static_cast<unsigned char>(text[i]) : static_cast<unsigned char>(text[i + 1]);
    switch (code) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += length == 1 ? "\\x" : "\\u00";
        out += Hex[code >> 4];
        out += Hex[code & 0xf];
    }
    i += length;
  }
  return out;
}

bool HasControls(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ControlLength(text, i) != 0) return true;
  }
  return false;
}

void Log(LogLevel level, std::string_view message) {
  // One message is one line, whatever text its values brought in: a newline in a settings key
  // or a file name can not forge a line of its own, and no escape sequence reaches a terminal.
  if (HasControls(message)) {
    const std::string escaped = EscapeControls(message);
    Log(level, escaped);
    return;
  }
  if (auto& sink = Sink()) {
    sink(level, message);
    return;
  }
  const std::string_view name = LogLevelName(level);
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace Engine
