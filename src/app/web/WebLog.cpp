/*
 * Installs a log sink that picks the console level from the message's level; a level other than
 * Info, Warning or Error goes out as plain console output.
 */
#include "app/web/WebLog.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/Log.h"

namespace Zavrin::Web {

void LogToConsole() {
  Engine::SetLogSink([](Engine::LogLevel level, std::string_view message) {
    int flags = EM_LOG_CONSOLE;
    if (level == Engine::LogLevel::Warning) flags |= EM_LOG_WARN;
    if (level == Engine::LogLevel::Error) flags |= EM_LOG_ERROR;
    if (level == Engine::LogLevel::Info) flags |= EM_LOG_INFO;
    const std::string line = "[" + std::string(Engine::LogLevelName(level)) + "] " + std::string(message);
    // Passed as an argument, so a % in the message prints as it is.
    emscripten_log(flags, "%s", line.c_str());
  });
}

}  // namespace Zavrin::Web
