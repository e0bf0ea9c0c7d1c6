// Entry point of the zavrin program: reads the command line and runs the game.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/Bot.h"
#include "app/bot/BotMonkey.h"
#include "app/check/MemoryReport.h"
#include "app/check/StateHash.h"
#include "app/check/StateInvariants.h"
#include "app/desktop/DesktopFrontEnd.h"
#include "app/replay/ReplayFormat.h"
#include "app/replay/ReplayOptions.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "app/run/CommandLine.h"
#include "app/run/HeadlessPace.h"
#include "app/run/HeadlessRunner.h"
#include "app/run/NoDisplay.h"
#include "app/run/StepHooks.h"
#include "app/run/SummaryWriter.h"
#include "app/script/GameNativeEntryPoints.h"
#include "app/script/NativeEntryPoints.h"
#include "app/script/Script.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"
#include "framework/FrameworkHost.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/GameEntry.h"
#include "game/Game/GameStats.h"
#include "game/Platform/AdComponent.h"
#include "game/Setup/GameSetup.h"

namespace {

/// Puts the game on the framework, runs it in the window (or headless without one) until
/// something stops it and writes the summary. Returns the exit code.
int RunGame(Framework::FrameworkHost& framework, const Zavrin::App::Options& options,
            std::optional<Zavrin::App::Script> script, std::optional<Zavrin::App::Replay> replay,
            Zavrin::Desktop::DesktopFrontEnd* desktop) {
  using namespace Zavrin::App;
  Zavrin::GameSetup::Register(framework);
  std::string error;
  if (Zavrin::GameSetup::Launch(framework, &error) == nullptr) {
    std::fprintf(stderr, "zavrin: the game could not start: %s\n", error.c_str());
    return 1;
  }
  // What the phone's native layer would call, for scripts; no phone answers here, so the
  // native calls go to a simulated layer whose videos pay out after the delay.
  NativeEntryPoints natives;
  RegisterGameNativeEntryPoints(natives);
  Zavrin::GameEntry::Ad().UseSimulatedNativeLayer(AdDelaySeconds(options, desktop != nullptr));
  std::optional<ScriptRunner> scriptRunner;
  if (script) scriptRunner.emplace(std::move(*script), *options.scriptFile, framework, natives);

  // Counted from the start, so the summary tells every game of the run.
  Zavrin::GameStats stats(framework.Event(), framework.Setting());
  std::optional<Bot> bot;
  if (options.bot)
    bot.emplace(framework, BotSettings{.returnToMenu = options.botReturn,
                                       .returnEvery = options.botReturnEvery.value_or(0),
                                       .seed = options.seed});

  // Inputs first (script, bot), observers after them.
  StepHooks hooks(scriptRunner ? &*scriptRunner : nullptr, bot ? &*bot : nullptr);
  std::optional<ReplayPlayer> player;
  if (replay) {
    hooks.Add(player.emplace(std::move(*replay), *options.replayFile, framework, natives,
                             !options.frames && !options.seconds));
  }
  std::optional<BotMonkey> monkey;
  if (options.monkey) hooks.Add(monkey.emplace(framework, natives, options.seed));
  // A game that plays itself checks its state after every step: a value out of range fails the run.
  std::optional<StateInvariants> invariants;
  if (options.bot || options.monkey) hooks.Add(invariants.emplace(framework, &stats));
  std::optional<MemoryReport> memory;
  if (options.memoryEvery) hooks.Add(memory.emplace(*options.memoryEvery));
  std::unique_ptr<ReplayRecorder> recorder;
  if (options.recordFile) {
    recorder = ReplayRecorder::Open(*options.recordFile, framework, natives, options.seed,
                                    AdDelaySeconds(options, desktop != nullptr), error);
    if (recorder == nullptr) {
      std::fprintf(stderr, "zavrin: %s\n", error.c_str());
      return 2;
    }
    hooks.Add(*recorder);
  }
  std::optional<StateHashReporter> stateHash;
  if (options.stateHashEvery) hooks.Add(stateHash.emplace(framework, *options.stateHashEvery));
  int code = desktop != nullptr ? desktop->Run(framework, hooks)
                                : HeadlessRunner(options).Run(framework.World(), hooks);

  if (options.summaryFile) {
    // Read before the host shuts down: afterwards no procedure is current and no form is open.
    if (!SummaryWriter::WriteFile(
            SummaryWriter(framework, &stats).WithMemory(memory ? &*memory : nullptr).Build(),
            *options.summaryFile, error)) {
      std::fprintf(stderr, "zavrin: %s\n", error.c_str());
      if (code == 0) code = 1;
    }
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace Zavrin::App;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParseResult parsed = ParseCommandLine(args);
  if (!parsed.Ok()) {
    std::fprintf(stderr, "zavrin: %s\n", parsed.error.c_str());
    return 2;
  }
  Options options = parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }

  // A script that does not read is refused before anything starts.
  std::optional<Script> script;
  if (options.scriptFile) {
    std::string message;
    if (!LoadScriptFile(*options.scriptFile, script.emplace(), message)) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return 2;
    }
  }

  // So is a replay that does not read; it brings the seed and the screen of the recorded run.
  std::optional<Replay> replay;
  if (options.replayFile) {
    std::string message;
    if (!LoadReplayFile(*options.replayFile, replay.emplace(), message)) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return 2;
    }
    if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
    const bool seedGiven = std::find(args.begin(), args.end(), "--seed") != args.end();
    const bool adopted = AdoptReplayOptions(*replay, *options.replayFile, seedGiven, options, message);
    if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
    if (!adopted) return 2;
  }

  std::shared_ptr<std::ofstream> logFile;
  if (options.logFile) {
    logFile = std::make_shared<std::ofstream>(*options.logFile, std::ios::app);
    if (!*logFile) {
      std::fprintf(stderr, "zavrin: can not open the log file '%s'.\n", options.logFile->c_str());
      return 2;
    }
    Engine::SetLogSink([logFile](Engine::LogLevel level, std::string_view message) {
      const std::string_view name = Engine::LogLevelName(level);
      std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                   static_cast<int>(message.size()), message.data());
      logFile->clear();  // a write that failed (a full disk) must not silence every later line
      *logFile << '[' << name << "] " << message << '\n';
      logFile->flush();
    });
  }

  // The window comes first: the framework takes its sound device.
  std::unique_ptr<Zavrin::Desktop::DesktopFrontEnd> desktop;
  if (!options.headless) {
    std::string reason;
    desktop = Zavrin::Desktop::DesktopFrontEnd::Open(options, &reason);
    if (desktop == nullptr && options.screenshotFile) {
      // A picture nobody can take must not look like one that was taken.
      std::fprintf(stderr, "zavrin: no display (%s): no screenshot can be taken.\n", reason.c_str());
      return 1;
    }
    if (desktop == nullptr && !HasHeadlessWork(options)) {
      // Nothing to show and nothing to do: say what can be done here instead of waiting forever.
      std::fputs(NoDisplayAdvice(reason).c_str(), stderr);
      return NoDisplayExitCode;
    }
    if (desktop == nullptr)
      std::fprintf(stderr, "zavrin: no display (%s): running headless.\n", reason.c_str());
  }
  Engine::World world(options.seed);
  if (desktop != nullptr) desktop->Prepare(world);
  // Widgets, sticks and control buttons see input only through the UI system.
  world.GetSystem<Engine::UISystem>();
  Framework::FrameworkHostOptions hostOptions;
  if (options.assetsDir) hostOptions.assetRoot = *options.assetsDir;
  if (desktop != nullptr) hostOptions.audio = desktop->OpenAudio();
  hostOptions.settingsFile =
      options.settingsFile ? *options.settingsFile : Framework::SettingManager::DefaultFilePath();
  if (hostOptions.settingsFile.empty()) {
    Engine::Log(Engine::LogLevel::Warning,
                "No configuration folder (neither XDG_CONFIG_HOME nor HOME is set): settings are kept "
                "for this run only.");
  }
  int code = 0;
  {
    Framework::FrameworkHost framework(world, hostOptions);
    code = RunGame(framework, options, std::move(script), std::move(replay), desktop.get());
    // Modules save and stop here, then the world's objects go while the modules still exist.
  }
  desktop.reset();  // after the framework: its sound backend served the sound manager to the end
  Engine::SetLogSink({});
  return code;
}
