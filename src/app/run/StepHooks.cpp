/*
 * Calls a list of hooks around each world step, in list order. The script and the bot are wrapped
 * in small adapters placed at the front, script first, so the bot acts after it.
 */
#include "app/run/StepHooks.h"

#include "app/bot/Bot.h"
#include "app/script/ScriptRunner.h"

namespace Zavrin::App {

namespace {

class ScriptHook final : public StepHook {
 public:
  explicit ScriptHook(ScriptRunner& script) : m_Script(script) {}
  std::optional<int> BeforeStep(Engine::World& /*world*/) override {
    // Even a finished script keeps holding the axes it set, so it runs every step.
    if (m_Script.BeforeStep() == ScriptRunner::State::Failed) return ScriptRunner::FailureExitCode;
    return std::nullopt;
  }
  int Finish(Engine::World& /*world*/, int code) override {
    // A script that stopped early overrides whatever code came in.
    return m_Script.ReportStoppedEarly() ? ScriptRunner::FailureExitCode : code;
  }

 private:
  ScriptRunner& m_Script;
};

class BotHook final : public StepHook {
 public:
  explicit BotHook(Bot& bot) : m_Bot(bot) {}
  std::optional<int> BeforeStep(Engine::World& /*world*/) override {
    m_Bot.BeforeStep();
    return std::nullopt;
  }

 private:
  Bot& m_Bot;
};

}  // namespace

StepHooks::StepHooks(ScriptRunner* script, Bot* bot) {
  if (script != nullptr) m_Owned.push_back(std::make_unique<ScriptHook>(*script));
  if (bot != nullptr) m_Owned.push_back(std::make_unique<BotHook>(*bot));
  // m_Owned keeps the adapters alive while m_Hooks is the list that gets walked. The adapters hold
  // references, so the script and the bot must outlive this object.
  for (const std::unique_ptr<StepHook>& hook : m_Owned) m_Hooks.push_back(hook.get());
}

std::optional<int> StepHooks::BeforeStep(Engine::World& world) {
  for (StepHook* hook : m_Hooks) {
    // The first code wins: the hooks after it are not called for this step.
    if (std::optional<int> code = hook->BeforeStep(world)) return code;
  }
  return std::nullopt;
}

void StepHooks::AfterStep(Engine::World& world) {
  for (StepHook* hook : m_Hooks) hook->AfterStep(world);
}

int StepHooks::Finish(Engine::World& world, int code) {
  // Each hook receives the code the previous one returned, so the last hook has the final say.
  for (StepHook* hook : m_Hooks) code = hook->Finish(world, code);
  return code;
}

}  // namespace Zavrin::App
