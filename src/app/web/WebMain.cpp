// Entry point of the page: reads the options of the page's address and runs the game in the
// browser's animation frames until the run ends.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run/CommandLine.h"
#include "app/run/GameRun.h"
#include "app/run/PageArguments.h"
#include "app/web/PlayProbe.h"
#include "app/web/WebDevices.h"
#include "app/web/WebFileIo.h"
#include "app/web/WebLog.h"
#include "app/web/WebRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"
#include "framework/FrameworkHost.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/AudioBackend.h"

extern "C" {
// page/library.js
void zavrin_page_ended(int code);
void zavrin_page_failed(const char* text);
const char* zavrin_storage_problem();
}

namespace {

using namespace Zavrin;

/// Everything a run in the page owns. The browser calls back into it long after main has
/// returned, so it lives on the heap until the run ends; members go in reverse order, the
/// framework before the world and the devices (its sound backend serves it to the end).
struct PageRun {
  App::Options options;
  Web::WebDevices devices;
  Web::WebFileIo files;
  std::unique_ptr<Engine::World> world;
  std::unique_ptr<Framework::FrameworkHost> framework;
  std::unique_ptr<App::GameRun> run;
  std::unique_ptr<Web::WebRunner> runner;
  /// Made when a test first asks for it.
  std::unique_ptr<Web::PlayProbe> probe;
};

PageRun* g_Run = nullptr;

void End(int code) {
  emscripten_cancel_main_loop();
  code = g_Run->run->Finish(code);
  if (g_Run->options.bench) Engine::Log(Engine::LogLevel::Info, g_Run->runner->GetBench().Report());
  delete g_Run;  // modules save and stop, then the world's objects go
  g_Run = nullptr;
  Engine::Log(Engine::LogLevel::Info, "The run ended with exit code " + std::to_string(code) + ".");
  zavrin_page_ended(code);
}

void Frame() {
  if (std::optional<int> code = g_Run->runner->Frame(emscripten_get_now() / 1000.0)) {
    End(*code);
    return;
  }
  if (!Web::PlayProbe::Watched()) return;
  if (g_Run->probe == nullptr) g_Run->probe = std::make_unique<Web::PlayProbe>(*g_Run->framework);
  g_Run->probe->Publish();
}

std::string SettingsFile(const App::Options& options) {
  return options.settingsFile.value_or(Web::WebFileIo::SettingsFile);
}

void SayWhyNotStarted(int code) {
  // The reason is in the console already; the page says that there is one (the first words win).
  const std::string text =
      "The game could not start (exit code " + std::to_string(code) + "); the browser's console says why.";
  zavrin_page_failed(text.c_str());
  zavrin_page_ended(code);
}

/// The address's options, read by main, for the start that follows once the page knows whether
/// this tab holds the settings' lock.
struct PageStart {
  std::vector<std::string> args;
  App::ParseResult parsed;
};

PageStart* g_Start = nullptr;

int Start(const std::vector<std::string>& args, const App::ParseResult& parsed) {
  using namespace Zavrin::App;
  auto page = std::make_unique<PageRun>();
  page->options = parsed.options;
  RunInputs inputs;
  const bool seedGiven = std::find(args.begin(), args.end(), "--seed") != args.end();
  if (std::optional<int> refused = LoadRunInputs(page->options, seedGiven, inputs)) return *refused;

  page->devices = Web::OpenWebDevices(page->options);
  page->world = std::make_unique<Engine::World>(page->options.seed);
  page->world->GetApplication().SetPlatform(Engine::Application::Platform::Web);
  // Widgets, sticks and control buttons see input only through the UI system.
  page->world->GetSystem<Engine::UISystem>();

  Framework::FrameworkHostOptions hostOptions;
  hostOptions.assetRoot = page->options.assetsDir.value_or("/Assets");
  hostOptions.audio = page->devices.audio.get();
  hostOptions.settingsFile = SettingsFile(page->options);
  if (const char* problem = zavrin_storage_problem(); problem != nullptr && *problem != '\0') {
    Engine::Log(Engine::LogLevel::Warning, std::string("This browser keeps no settings (") + problem +
                                               "): they last for this visit only.");
  }
  hostOptions.settingsIo = &page->files;
  page->framework = std::make_unique<Framework::FrameworkHost>(*page->world, hostOptions);
  page->run = std::make_unique<GameRun>(*page->framework, page->options, page->devices.screen != nullptr);
  if (std::optional<int> failed = page->run->Start(std::move(inputs))) return *failed;
  page->runner =
      std::make_unique<Web::WebRunner>(page->options, page->devices, *page->world, page->run->Hooks());
  g_Run = page.release();
  // The browser's animation frames drive the loop; main returns and the runtime stays.
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}

void StartOnceLocked() {
  const std::unique_ptr<PageStart> start(g_Start);
  g_Start = nullptr;
  const int code = Start(start->args, start->parsed);
  if (g_Run == nullptr) SayWhyNotStarted(code);
}

}  // namespace

int main(int argc, char** argv) {
  Web::LogToConsole();
  auto start = std::make_unique<PageStart>();
  start->args = App::PageArguments(std::vector<std::string>(argv + 1, argv + argc));
  start->parsed = App::ParseCommandLine(start->args);
  if (!start->parsed.Ok()) {
    std::fprintf(stderr, "zavrin: %s\n", start->parsed.error.c_str());
    zavrin_page_failed(
        ("The page's address asks for something the game does not take: " + start->parsed.error).c_str());
    SayWhyNotStarted(2);
    return 0;
  }
  // Whether another tab of the game holds the settings' lock is known only asynchronously, and
  // the settings are read as the game starts.
  const std::string lock = Framework::SettingManager::LockPath(SettingsFile(start->parsed.options));
  g_Start = start.release();
  Web::WebFileIo::ClaimLock(lock, StartOnceLocked);
  return 0;
}
