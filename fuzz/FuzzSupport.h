#pragma once

// What every fuzz target shares: a broken invariant stops the run (so that libFuzzer keeps the
// input), and the log is silenced, since bad input is logged by design and a million warnings
// would only slow the search down.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace Fuzz {

inline void Require(bool condition, const char* what) {
  if (condition) return;
  // Straight to the error stream as well: the log is silenced (see SilenceLog).
  std::fprintf(stderr, "broken invariant: %s\n", what);
  Engine::Log(Engine::LogLevel::Error, std::string("broken invariant: ") + what);
  std::abort();
}

// Call first thing in LLVMFuzzerTestOneInput; only the first call does anything.
inline void SilenceLog() {
  static const bool silenced = [] {
    Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)silenced;
}

}  // namespace Fuzz
