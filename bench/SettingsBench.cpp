// How the settings store and the run summary scale with the number of keys: a file a player
// (or someone else) filled with many keys must not make a start or a summary crawl. Each step of
// four times the keys should take about four times as long.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/run/SummaryWriter.h"
#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/setting/SettingManager.h"

namespace {

void FillKeys(Framework::SettingManager& settings, int count) {
  for (int i = 0; i < count; ++i) settings.SetInt("Setting.Bench" + std::to_string(i), i);
}

void SummarySettings(benchmark::State& state) {
  Engine::World world(1);
  Framework::FrameworkHost host(world, {});
  FillKeys(host.Setting(), static_cast<int>(state.range(0)));
  const Zavrin::App::SummaryWriter writer(host);
  for (auto _ : state) benchmark::DoNotOptimize(writer.Settings());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(SummarySettings)
    ->RangeMultiplier(4)
    ->Range(6250, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void LoadSettingsFile(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zavrin-settings-bench";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "settings.json").string();
  {
    Framework::SettingManager settings(path);
    FillKeys(settings, static_cast<int>(state.range(0)));
    settings.Save();
  }
  for (auto _ : state) {
    Framework::SettingManager settings(path);
    benchmark::DoNotOptimize(settings.Load());
  }
  state.SetComplexityN(state.range(0));
  std::filesystem::remove_all(folder);
}
BENCHMARK(LoadSettingsFile)
    ->RangeMultiplier(4)
    ->Range(6250, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
