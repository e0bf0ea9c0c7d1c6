#include "app/run/GameRun.h"

#include <cstdio>
#include <string>
#include <utility>

#include "app/bot/Bot.h"
#include "app/bot/BotMonkey.h"
#include "app/check/MemoryReport.h"
#include "app/check/StateHash.h"
#include "app/check/StateInvariants.h"
#include "app/replay/ReplayOptions.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/run/StepHooks.h"
#include "app/run/StopSignals.h"
#include "app/run/SummaryWriter.h"
#include "app/script/GameNativeEntryPoints.h"
#include "app/script/NativeEntryPoints.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Game/GameStats.h"
#include "game/Platform/AdComponent.h"
#include "game/Setup/GameSetup.h"

namespace Zavrin::App {

std::optional<int> LoadRunInputs(Options& options, bool seedGiven, RunInputs& inputs) {
  // A script that does not read is refused before anything starts.
  if (options.scriptFile) {
    std::string message;
    if (!LoadScriptFile(*options.scriptFile, inputs.script.emplace(), message)) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return 2;
    }
  }
  // So is a replay that does not read; it brings the seed and the screen of the recorded run.
  if (options.replayFile) {
    std::string message;
    if (!LoadReplayFile(*options.replayFile, inputs.replay.emplace(), message)) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return 2;
    }
    if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
    const bool adopted = AdoptReplayOptions(*inputs.replay, *options.replayFile, seedGiven, options, message);
    if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
    if (!adopted) return 2;
  }
  return std::nullopt;
}

// Declared in the order they are made: each may use those above it.
struct GameRun::Parts {
  NativeEntryPoints natives;
  std::optional<ScriptRunner> script;
  // Counted from the start, so the summary tells every game of the run.
  std::optional<Zavrin::GameStats> stats;
  std::optional<Bot> bot;
  std::optional<StepHooks> hooks;
  std::optional<ReplayPlayer> player;
  std::optional<BotMonkey> monkey;
  std::optional<StateInvariants> invariants;
  std::optional<MemoryReport> memory;
  std::unique_ptr<ReplayRecorder> recorder;
  std::optional<StateHashReporter> stateHash;
};

GameRun::GameRun(Framework::FrameworkHost& framework, const Options& options, bool window)
    : m_Framework(framework), m_Options(options), m_Window(window), m_Parts(std::make_unique<Parts>()) {}

GameRun::~GameRun() = default;

std::optional<int> GameRun::Start(RunInputs inputs) {
  Parts& p = *m_Parts;
  const Options& options = m_Options;
  Zavrin::GameSetup::Register(m_Framework);
  std::string error;
  if (Zavrin::GameSetup::Launch(m_Framework, &error) == nullptr) {
    std::fprintf(stderr, "zavrin: the game could not start: %s\n", error.c_str());
    return 1;
  }
  // What the phone's native layer would call, for scripts; no phone answers here, so the
  // native calls go to a simulated layer whose videos pay out after the delay.
  RegisterGameNativeEntryPoints(p.natives);
  Zavrin::GameEntry::Ad().UseSimulatedNativeLayer(AdDelaySeconds(options, m_Window));
  if (inputs.script) p.script.emplace(std::move(*inputs.script), *options.scriptFile, m_Framework, p.natives);
  p.stats.emplace(m_Framework.Event(), m_Framework.Setting());
  if (options.bot)
    p.bot.emplace(m_Framework, BotSettings{.returnToMenu = options.botReturn,
                                           .returnEvery = options.botReturnEvery.value_or(0),
                                           .seed = options.seed});

  // Inputs first (script, bot), observers after them.
  StepHooks& hooks = p.hooks.emplace(p.script ? &*p.script : nullptr, p.bot ? &*p.bot : nullptr);
  if (inputs.replay) {
    hooks.Add(p.player.emplace(std::move(*inputs.replay), *options.replayFile, m_Framework, p.natives,
                               !options.frames && !options.seconds));
  }
  if (options.monkey) hooks.Add(p.monkey.emplace(m_Framework, p.natives, options.seed));
  // A game that plays itself checks its state after every step: a value out of range fails the run.
  if (options.bot || options.monkey) hooks.Add(p.invariants.emplace(m_Framework, &*p.stats));
  if (options.memoryEvery) hooks.Add(p.memory.emplace(*options.memoryEvery));
  if (options.recordFile) {
    p.recorder = ReplayRecorder::Open(*options.recordFile, m_Framework, p.natives, options.seed,
                                      AdDelaySeconds(options, m_Window), error);
    if (p.recorder == nullptr) {
      std::fprintf(stderr, "zavrin: %s\n", error.c_str());
      return 2;
    }
    hooks.Add(*p.recorder);
  }
  if (options.stateHashEvery) hooks.Add(p.stateHash.emplace(m_Framework, *options.stateHashEvery));
  return std::nullopt;
}

StepHooks& GameRun::Hooks() { return *m_Parts->hooks; }

int GameRun::Finish(int code) {
  if (const int signal = StopSignals::Received()) {
    Framework::Log::Info("{0} ended the run at frame {1}.", StopSignals::Name(signal),
                         m_Framework.World().GetTime().frameCount);
  }
  if (!m_Options.summaryFile) return code;
  // Read before the host shuts down: afterwards no procedure is current and no form is open.
  const Parts& p = *m_Parts;
  std::string error;
  if (!SummaryWriter::WriteFile(SummaryWriter(m_Framework, p.stats ? &*p.stats : nullptr)
                                    .WithMemory(p.memory ? &*p.memory : nullptr)
                                    .Build(),
                                *m_Options.summaryFile, error)) {
    std::fprintf(stderr, "zavrin: %s\n", error.c_str());
    if (code == 0) code = 1;
  }
  return code;
}

}  // namespace Zavrin::App
