#include "app/HeadlessRunner.h"

#include "app/ScriptRunner.h"
#include "engine/core/World.h"

namespace Zavrin::App {

bool HeadlessRunner::ShouldStop(const Engine::World& world) const {
  if (world.GetApplication().IsQuitRequested()) return true;
  const Engine::Time& time = world.GetTime();
  if (m_Options.frames && time.frameCount >= *m_Options.frames) return true;
  // Game time stops while the time scale is 0; real stepped time bounds a paused run too.
  if (m_Options.seconds &&
      (time.time >= *m_Options.seconds - 1e-9 || time.unscaledTime >= *m_Options.seconds * 10.0 + 1.0)) {
    return true;
  }
  return false;
}

int HeadlessRunner::Run(Engine::World& world, ScriptRunner* script) {
  while (!ShouldStop(world)) {
    if (script != nullptr) {
      // Even a finished script keeps holding the axes it set, so it runs every frame.
      if (script->BeforeStep() == ScriptRunner::State::Failed) return ScriptRunner::FailureExitCode;
      if (world.GetApplication().IsQuitRequested()) break;
    }
    world.Step(FrameSeconds);
  }
  if (script != nullptr && script->ReportStoppedEarly()) return ScriptRunner::FailureExitCode;
  return 0;
}

}  // namespace Zavrin::App
