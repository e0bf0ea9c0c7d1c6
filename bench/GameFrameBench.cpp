// The cost of one frame of play: the shipped game launched headless, the bot starting a game
// from the menu and playing it, and then 10,000 frames timed one by one (the world's step:
// entity logic, forms, collision, animation, tweens and routines; the bot's own thinking is
// left out). Reported: p50 and p99 of a frame in microseconds, and the frames that allocated
// on the heap. Goal: p99 under 170 µs (one percent of a 60 Hz frame) and no allocation in a
// steady frame. The second run puts ten times the creatures of a default world on the map, to
// show how the cost grows (goal: under ten times), the third a hundred times (about 10,000
// entities; goal: p99 under a 60 Hz frame, 16.6 ms). A game that ends (the creature dies among
// the crowd and the bot revives it) starts again with a default world: "crowded_frames" counts
// the frames that still had at least half of the measured start's entities, and the
// crowded_p50/p99 figures are of those frames alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "PlaySession.h"
#include "app/bot/Bot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/entity/EntityManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/WifeData.h"
#include "game/Game/GameBase.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/Setup/GameSetup.h"

namespace {

constexpr float FrameSeconds = Bench::PlaySession::FrameSeconds;
constexpr int MeasuredFrames = 10000;

void BM_PlayFrame(benchmark::State& state) {
  // Errors only: a broken asset shows, the play's chatter does not.
  Engine::SetLogSink([](Engine::LogLevel level, std::string_view message) {
    if (level >= Engine::LogLevel::Error)
      std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  });
  const int factor = static_cast<int>(state.range(0));
  std::vector<double> micros(MeasuredFrames);
  std::vector<double> crowded;
  crowded.reserve(MeasuredFrames);
  std::int64_t allocatingFrames = 0;
  std::uint64_t allocations = 0;
  std::size_t entities = 0;
  for (auto _ : state) {
    Bench::PlaySession session;
    if (!session.StartGame()) {
      state.SkipWithError("no game started");
      break;
    }
    if (factor > 1) session.MultiplyCreatures(factor);
    entities = session.host->Entity().EntityCount();
    allocatingFrames = 0;
    allocations = 0;
    crowded.clear();
    for (int frame = 0; frame < MeasuredFrames; ++frame) {
      session.bot->BeforeStep();
      const std::uint64_t before = Bench::AllocationCount();
      const auto start = std::chrono::steady_clock::now();
      session.world.Step(FrameSeconds);
      const auto end = std::chrono::steady_clock::now();
      const std::uint64_t made = Bench::AllocationCount() - before;
      allocations += made;
      allocatingFrames += made > 0 ? 1 : 0;
      micros[frame] = std::chrono::duration<double, std::micro>(end - start).count();
      if (session.host->Entity().EntityCount() * 2 >= entities) crowded.push_back(micros[frame]);
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[MeasuredFrames / 2];
  state.counters["p99_us"] = micros[MeasuredFrames * 99 / 100];
  state.counters["max_us"] = micros.back();
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / MeasuredFrames;
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["crowded_frames"] = static_cast<double>(crowded.size());
  if (!crowded.empty()) {
    std::sort(crowded.begin(), crowded.end());
    state.counters["crowded_p50_us"] = crowded[crowded.size() / 2];
    state.counters["crowded_p99_us"] = crowded[crowded.size() * 99 / 100];
  }
  Engine::SetLogSink({});
}
BENCHMARK(BM_PlayFrame)->Arg(1)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
