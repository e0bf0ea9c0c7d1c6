#pragma once

#include <functional>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Name of a level as written in a log line: "debug", "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);

/// The one log sink of the process. The default writes "[level] message" to stderr;
/// the framework and tests replace it. Replacing it with an empty function restores the default.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);
void Log(LogLevel level, std::string_view message);

}  // namespace Engine
