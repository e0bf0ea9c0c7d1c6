/*
 * Drives a windowless run: each round checks the limits, runs the hooks, waits if paced, makes one
 * fixed step and runs the hooks again.
 */
#include "app/run/HeadlessRunner.h"

#include <optional>

#include "app/run/HeadlessPace.h"
#include "app/run/RunLimits.h"
#include "app/run/StepHooks.h"
#include "engine/core/World.h"

namespace Zavrin::App {

bool HeadlessRunner::ShouldStop(const Engine::World& world) const {
  return RunLimitReached(m_Options, world);
}

int HeadlessRunner::Run(Engine::World& world, StepHooks& hooks) {
  std::optional<StepPacer> pacer;
  if (PacesAtRealTime(m_Options)) pacer.emplace(1.0 / FrameSeconds);
  while (!ShouldStop(world)) {
    // A code from a hook leaves at once, with no further step and without hooks.Finish.
    if (std::optional<int> code = hooks.BeforeStep(world)) return *code;
    // A script's quit ends the run before another step.
    if (world.GetApplication().IsQuitRequested()) break;
    if (pacer) pacer->WaitForNextStep();
    world.Step(FrameSeconds);
    hooks.AfterStep(world);
  }
  // The other ways out start from 0, which the hooks may replace.
  return hooks.Finish(world, 0);
}

int HeadlessRunner::Run(Engine::World& world, ScriptRunner* script, Bot* bot) {
  StepHooks hooks(script, bot);
  return Run(world, hooks);
}

}  // namespace Zavrin::App
