#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Name of a level as written in a log line: "debug", "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);

/// The one log sink of the process. The default writes "[level] message" to stderr;
/// the framework and tests replace it. Replacing it with an empty function restores the default.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);
/// Control characters in the message (a newline, ESC, the C1 range) reach the sink escaped:
/// "\n", "\t", "\r", "\x1b", "\u009b".
void Log(LogLevel level, std::string_view message);

/// The text with its control characters escaped as Log writes them.
std::string EscapeControls(std::string_view text);
bool HasControls(std::string_view text);

}  // namespace Engine
