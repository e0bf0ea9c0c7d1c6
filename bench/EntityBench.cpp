// Cost of the entity manager's pooled path: 10,000 entities shown (the request, then the
// update that completes it with a pooled instance) and hidden again. After the warm-up every
// show takes a hidden instance of its group, so nothing is built from a template and, with
// allocations counted through the replaced global operator new, the figure says whether the
// bookkeeping of a cycle still allocates.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "framework/base/AssetReader.h"
#include "framework/entity/EntityManager.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventPool.h"

namespace {

constexpr int EntitiesPerRound = 10000;
constexpr const char* Asset = "Assets/GameMain/Entities/Monster.template";

// The instantiator below builds without reading a file; the manager still asks for the text.
class EmptyAssetReader : public Framework::AssetReader {
 public:
  std::optional<std::string> ReadText(std::string_view, std::string*) override { return std::string(); }
};

class MonsterLogic : public Framework::EntityLogic {
 public:
  void OnShow(const std::any&) override { ++shows; }
  void OnUpdate(float, float) override { ++updates; }
  std::int64_t shows = 0;
  std::int64_t updates = 0;
};

struct Fixture {
  Fixture() {
    manager.SetInstantiator(
        [](std::string_view, std::string_view, Engine::Object& parent, std::string*) -> Engine::Object* {
          Engine::Object& root = parent.GetWorld().CreateObject("Monster", &parent);
          parent.GetWorld().CreateObject("Model", &root);
          return &root;
        });
    manager.RegisterLogic<MonsterLogic>("Monster");
    Framework::EntityGroupSettings settings;
    settings.instanceCapacity = EntitiesPerRound;  // keep every hidden instance for the next round
    manager.AddEntityGroup("Monster", settings);
    // The game listens for every show, as its game modes do.
    events.Subscribe(Framework::ShowEntitySuccessEventArgs::EventId, this, &Fixture::OnShown);
  }
  void OnShown(const void*, const Framework::GameEventArgs&) { ++shown; }
  ~Fixture() { manager.Shutdown(); }

  // Game ids are never reused: each round shows fresh ones, as the game's counter does.
  void Round() {
    const int first = nextId;
    for (int i = 0; i < EntitiesPerRound; ++i) manager.ShowEntity(nextId--, "Monster", Asset, "Monster");
    manager.Update(0.0f, 0.0f);
    for (int id = first; id > nextId; --id) manager.HideEntity(id);
  }

  Engine::World world;
  EmptyAssetReader reader;
  Framework::EventPool events;
  Framework::EntityManager manager{world, reader, &events};
  int nextId = -1;
  std::int64_t shown = 0;
};

// 10,000 entities shown through the pool (each show announced to one subscriber), updated once
// and hidden, per iteration.
void BM_ShowAndHidePooled(benchmark::State& state) {
  Fixture f;
  // Warm-up: the first round builds the instances, the second lets every table and list of
  // the manager reach its steady size.
  f.Round();
  f.Round();
  const std::size_t instances = f.manager.GetEntityGroup("Monster")->InstanceCount();
  const std::uint64_t before = Bench::AllocationCount();
  for (auto _ : state) f.Round();
  const std::uint64_t allocations = Bench::AllocationCount() - before;

  const double cycles = static_cast<double>(state.iterations()) * EntitiesPerRound;
  state.counters["time_per_show_hide"] =
      benchmark::Counter(cycles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_show_hide"] = static_cast<double>(allocations) / cycles;
  // Reuse check: no instance was built after the warm-up.
  state.counters["instances_built"] =
      static_cast<double>(f.manager.GetEntityGroup("Monster")->InstanceCount() - instances);
  benchmark::DoNotOptimize(f.shown);
}
BENCHMARK(BM_ShowAndHidePooled)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
