#include "app/HeadlessRunner.h"

#include "app/Bot.h"
#include "app/RunLimits.h"
#include "app/ScriptRunner.h"
#include "engine/core/World.h"

namespace Zavrin::App {

bool HeadlessRunner::ShouldStop(const Engine::World& world) const {
  return RunLimitReached(m_Options, world);
}

int HeadlessRunner::Run(Engine::World& world, ScriptRunner* script, Bot* bot) {
  while (!ShouldStop(world)) {
    if (script != nullptr) {
      // Even a finished script keeps holding the axes it set, so it runs every frame.
      if (script->BeforeStep() == ScriptRunner::State::Failed) return ScriptRunner::FailureExitCode;
      if (world.GetApplication().IsQuitRequested()) break;
    }
    if (bot != nullptr) bot->BeforeStep();
    world.Step(FrameSeconds);
  }
  if (script != nullptr && script->ReportStoppedEarly()) return ScriptRunner::FailureExitCode;
  return 0;
}

}  // namespace Zavrin::App
