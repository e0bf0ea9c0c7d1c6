// Wall time from an empty process state to the first frame with the menu open, headless:
// a world and a framework are built, the game is registered and launched, and frames are
// stepped until the menu form is open. Every table and the configuration are parsed on
// the way. Goal: under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"
#include "game/Base/GameEntry.h"
#include "game/Setup/GameSetup.h"

namespace {

bool MenuIsOpen(Framework::FrameworkHost& host) {
  for (Framework::UIForm* form : host.UI().GetAllLoadedUIForms()) {
    if (form->GetLogicTypeName() == "MenuForm") return true;
  }
  return false;
}

void BM_LaunchToMenu(benchmark::State& state) {
  Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
  int frames = 0;
  for (auto _ : state) {
    Engine::World world(1);
    Framework::FrameworkHostOptions options;  // settings in memory: a first start
    Framework::FrameworkHost host(world, options);
    Zavrin::GameSetup::Register(host);
    if (Zavrin::GameSetup::Launch(host) == nullptr) {
      state.SkipWithError("the game did not launch");
      break;
    }
    frames = 0;
    while (!MenuIsOpen(host) && frames < 1000) {
      world.Step(1.0f / 60.0f);
      ++frames;
    }
    if (frames >= 1000) {
      state.SkipWithError("the menu never opened");
      break;
    }
    benchmark::DoNotOptimize(host.DataTable().Count());
    Zavrin::GameEntry::SetFramework(nullptr);
  }
  state.counters["frames"] = frames;
  Engine::SetLogSink({});
}
BENCHMARK(BM_LaunchToMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
