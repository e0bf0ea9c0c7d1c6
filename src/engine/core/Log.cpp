/*
 * Sends log messages to one replaceable sink shared by the process, or to stderr while that sink
 * is empty.
 */
#include "engine/core/Log.h"

#include <cstdio>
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

void Log(LogLevel level, std::string_view message) {
  if (auto& sink = Sink()) {
    sink(level, message);
    return;
  }
  const std::string_view name = LogLevelName(level);
  // A string_view need not end in a null character, so the precision passes its length to the
  // format.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace Engine
