// Entry point of the zavrin program: reads the command line and runs the game.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/DesktopFrontEnd.h"
#include "app/run/CommandLine.h"
#include "app/run/GameRun.h"
#include "app/run/HeadlessPace.h"
#include "app/run/HeadlessRunner.h"
#include "app/run/LogFile.h"
#include "app/run/NoDisplay.h"
#include "app/run/StepHooks.h"
#include "app/run/StopSignals.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"
#include "framework/FrameworkHost.h"
#include "framework/setting/SettingManager.h"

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

  RunInputs inputs;
  const bool seedGiven = std::find(args.begin(), args.end(), "--seed") != args.end();
  if (std::optional<int> refused = LoadRunInputs(options, seedGiven, inputs)) return *refused;

  std::shared_ptr<LogFile> logFile;
  if (options.logFile) {
    std::string error;
    logFile = LogFile::Open(*options.logFile, error);
    if (logFile == nullptr) {
      std::fprintf(stderr, "zavrin: %s\n", error.c_str());
      return 2;
    }
    Engine::SetLogSink([logFile](Engine::LogLevel level, std::string_view message) {
      const std::string_view name = Engine::LogLevelName(level);
      std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                   static_cast<int>(message.size()), message.data());
      logFile->WriteLine(name, message);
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
    // After the window: its library's own handlers would end the run without the last frame.
    StopSignals::Install();
    GameRun run(framework, options, desktop != nullptr);
    if (std::optional<int> failed = run.Start(std::move(inputs))) {
      code = *failed;
    } else {
      code = run.Finish(desktop != nullptr ? desktop->Run(framework, run.Hooks())
                                           : HeadlessRunner(options).Run(world, run.Hooks()));
    }
    // Modules save and stop here, then the world's objects go while the modules still exist.
  }
  desktop.reset();  // after the framework: its sound backend served the sound manager to the end
  Engine::SetLogSink({});
  // A log with holes is no record of the run: the run says so and fails.
  if (logFile != nullptr) {
    if (const std::string failure = logFile->Failure(); !failure.empty()) {
      std::fprintf(stderr, "zavrin: %s\n", failure.c_str());
      if (code == 0) code = 1;
    }
  }
  return code;
}
