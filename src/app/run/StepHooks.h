#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class World;
}

namespace Zavrin::App {

class Bot;
class ScriptRunner;

/// Something that runs around every world step of a run, headless or in the window: the script,
/// the bot, a replay being recorded or played back, the state hash and memory reports. The
/// runners know only this list, so a new kind of run plugs in without touching either loop.
class StepHook {
 public:
  virtual ~StepHook() = default;
  /// Before the step, after the window's events. A value ends the run at once with that exit
  /// code, without the step.
  virtual std::optional<int> BeforeStep(Engine::World& world) = 0;
  /// After the step.
  virtual void AfterStep(Engine::World& /*world*/) {}
  /// When the run has ended, with the exit code so far; returns the code to exit with.
  virtual int Finish(Engine::World& /*world*/, int code) { return code; }
};

/// The hooks of a run, called in the order they were added (inputs first, observers last: a
/// recorder added after the bot sees what the bot pressed).
class StepHooks {
 public:
  StepHooks() = default;
  /// The usual run: a script or a bot (either may be null).
  StepHooks(ScriptRunner* script, Bot* bot);
  StepHooks(const StepHooks&) = delete;
  StepHooks& operator=(const StepHooks&) = delete;

  /// The hook must outlive this list.
  void Add(StepHook& hook) { m_Hooks.push_back(&hook); }

  /// Runs every hook's BeforeStep; the first exit code stops the rest.
  std::optional<int> BeforeStep(Engine::World& world);
  void AfterStep(Engine::World& world);
  int Finish(Engine::World& world, int code);

 private:
  std::vector<StepHook*> m_Hooks;
  std::vector<std::unique_ptr<StepHook>> m_Owned;  // the adapters of the script and the bot
};

}  // namespace Zavrin::App
