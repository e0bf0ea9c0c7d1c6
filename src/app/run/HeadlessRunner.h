#pragma once

#include "app/run/CommandLine.h"

namespace Engine {
class World;
}

namespace Zavrin::App {

class Bot;
class ScriptRunner;
class StepHooks;

/// Steps a world at a fixed 60 Hz without a window until the frame or game-time limit of the
/// options is reached or the application is asked to quit (or forever when nothing stops it), as
/// fast as it can, or at real time when nothing else gives the run work (PacesAtRealTime).
/// The hooks (a script, a bot, a replay, reports) run around each step. Returns the process
/// exit code: 0, or what a hook made of it (ScriptRunner::FailureExitCode when the script failed
/// or the run stopped while it still waited for a form or a procedure).
class HeadlessRunner {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;

  explicit HeadlessRunner(const Options& options) : m_Options(options) {}
  int Run(Engine::World& world, StepHooks& hooks);
  /// The usual run: a script or a bot (either may be null).
  int Run(Engine::World& world, ScriptRunner* script = nullptr, Bot* bot = nullptr);

 private:
  bool ShouldStop(const Engine::World& world) const;
  const Options& m_Options;
};

}  // namespace Zavrin::App
