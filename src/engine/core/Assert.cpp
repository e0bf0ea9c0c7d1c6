/*
 * Routes a failed assertion to the one handler of the process, or logs it as an error and aborts
 * when none is installed.
 */
#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// A function-local static is built on first use, so an assertion during static initialization
// finds it ready.
AssertHandler& Handler() {
  static AssertHandler handler;
  return handler;
}
}  // namespace

void SetAssertHandler(AssertHandler handler) { Handler() = std::move(handler); }

void AssertFailed(std::string_view expression, std::string_view message, std::string_view file, int line) {
  if (auto& handler = Handler()) {
    handler(expression, message, file, line);
    // A handler that returns lets the caller run on past the failed condition.
    return;
  }
  std::string text = "assertion failed: ";
  text.append(expression).append(" (").append(message).append(") at ");
  text.append(file).append(":").append(std::to_string(line));
  Log(LogLevel::Error, text);
  std::abort();
}

}  // namespace Engine
