// Entry point of the zavrin program: reads the command line and runs the game.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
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
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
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
      *logFile << '[' << name << "] " << message << '\n';
      logFile->flush();
    });
  }

  if (!options.headless) {
    Engine::Log(Engine::LogLevel::Info, "No desktop front end in this build yet: running headless.");
  }
  Engine::World world(options.seed);
  Framework::FrameworkHostOptions hostOptions;
  if (options.assetsDir) hostOptions.assetRoot = *options.assetsDir;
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
    HeadlessRunner runner(options);
    code = runner.Run(world);
    // Modules save and stop here, then the world's objects go while the modules still exist.
  }
  Engine::SetLogSink({});
  return code;
}
