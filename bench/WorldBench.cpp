// Cost of the world's behaviour bookkeeping at the scale of a crowded level: 10,000 objects,
// each with one scripted behaviour, stepped every frame; the same crowd built and destroyed
// again; and the crowd switched off and on, as a pool hides and shows its instances. The
// figures say whether registering and removing a behaviour stays constant-time as the crowd
// grows (the arguments run 1,000 and 10,000 objects so that the two can be compared).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

class Ticker : public Engine::Behaviour {
 public:
  explicit Ticker(std::int64_t& ticks) : m_Ticks(&ticks) {}
  void Update() override { ++*m_Ticks; }

 private:
  std::int64_t* m_Ticks;
};

// The crowd lives under one group object, as pooled entities do.
std::vector<Engine::Object*> BuildCrowd(Engine::World& world, Engine::Object& group, std::int64_t count,
                                        std::int64_t& ticks) {
  std::vector<Engine::Object*> crowd;
  crowd.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    Engine::Object& object = world.CreateObject("Member", &group);
    object.AddComponent<Ticker>(ticks);
    crowd.push_back(&object);
  }
  return crowd;
}

// One frame of a world whose every object runs a behaviour.
void BM_StepWithBehaviours(benchmark::State& state) {
  Engine::World world;
  std::int64_t ticks = 0;
  BuildCrowd(world, world.CreateObject("Group"), state.range(0), ticks);
  world.Step(FrameTime);  // every Start runs once here
  for (auto _ : state) world.Step(FrameTime);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_StepWithBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The crowd built, destroyed in the order it was built, and swept away at the end of a frame.
void BM_AddAndDestroy(benchmark::State& state) {
  Engine::World world;
  Engine::Object& group = world.CreateObject("Group");
  std::int64_t ticks = 0;
  for (auto _ : state) {
    for (Engine::Object* object : BuildCrowd(world, group, state.range(0), ticks)) world.Destroy(*object);
    world.Step(FrameTime);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_AddAndDestroy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The crowd switched off and on again in the order it was built, each switch taking its
// behaviour out of the frame and back in, then a frame.
void BM_HideAndShow(benchmark::State& state) {
  Engine::World world;
  std::int64_t ticks = 0;
  const std::vector<Engine::Object*> crowd =
      BuildCrowd(world, world.CreateObject("Group"), state.range(0), ticks);
  world.Step(FrameTime);
  for (auto _ : state) {
    for (Engine::Object* object : crowd) object->SetActive(false);
    for (Engine::Object* object : crowd) object->SetActive(true);
    world.Step(FrameTime);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_HideAndShow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
