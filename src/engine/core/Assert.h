#pragma once

#include <functional>
#include <string_view>

namespace Engine {

/// Called when a programming error is detected. The default logs and aborts;
/// tests install a handler that turns the assertion into a test failure.
using AssertHandler = std::function<void(std::string_view expression, std::string_view message,
                                         std::string_view file, int line)>;
void SetAssertHandler(AssertHandler handler);
void AssertFailed(std::string_view expression, std::string_view message, std::string_view file, int line);

}  // namespace Engine

/// A bug, not bad data: bad data is logged and answered with a safe value instead.
#define ENGINE_ASSERT(cond, msg)                                         \
  do {                                                                   \
    if (!(cond)) ::Engine::AssertFailed(#cond, msg, __FILE__, __LINE__); \
  } while (false)
