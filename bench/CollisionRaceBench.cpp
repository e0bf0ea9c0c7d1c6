// The collision race: the same collision workload through our engine layer and through Bullet
// (the library a team would otherwise pick), on the default world of a game just started and on
// one with ten times the creatures. Both worlds are built from a snapshot of the real game's
// colliders (CollisionRaceScene.h); the frame's work is in CollisionRaceWorkload.h. Before the
// timing, both racers run the same frames and their answers are compared frame by frame, so the
// race is between equal work. Reported: time per frame of each and ours / Bullet's.
// Goals: at most 0.5 on the default world and at most 1.0 with ten times the creatures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CollisionRaceBullet.h"
#include "CollisionRaceOurs.h"
#include "CollisionRaceScene.h"

namespace {

constexpr int WarmUpFrames = 100;
constexpr int ComparedFrames = 1000;

struct World {
  const char* name;
  int factor;
  double goal;  // ours / Bullet's at most
};
constexpr World Worlds[] = {{"default", 1, 0.5}, {"ten_times", 10, 1.0}};

template <class Racer>
void RunRacer(benchmark::State& state, const Race::RaceScene* scene) {
  Racer racer(*scene);
  for (int i = 0; i < WarmUpFrames; ++i) benchmark::DoNotOptimize(racer.Frame());
  for (auto _ : state) benchmark::DoNotOptimize(racer.Frame());
  state.counters["colliders"] = static_cast<double>(scene->colliders.size());
  state.counters["entities"] = scene->entities;
}

/// The frames in which the two racers' answers differ (0: they did the same work).
int CompareRacers(const Race::RaceScene& scene, Race::FrameResult& total) {
  Race::OurRacer ours(scene);
  Race::BulletRacer bullet(scene);
  int differing = 0;
  for (int frame = 0; frame < ComparedFrames; ++frame) {
    const Race::FrameResult a = ours.Frame();
    const Race::FrameResult b = bullet.Frame();
    if (!(a == b)) {
      if (differing < 5) {
        std::printf("  frame %d differs: ours view %d attack %d ground %d pairs %d; Bullet %d %d %d %d\n",
                    frame, a.monstersInView, a.attackHits, a.grounded, a.pairs, b.monstersInView,
                    b.attackHits, b.grounded, b.pairs);
      }
      ++differing;
    }
    total.monstersInView += a.monstersInView;
    total.attackHits += a.attackHits;
    total.grounded += a.grounded;
    total.pairs += a.pairs;
  }
  return differing;
}

// Passes everything on to the console and keeps the median time per frame of each run.
class RaceReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!median && run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.run_name.function_name;
      if (median || !figures.contains(name)) figures[name] = run.GetAdjustedRealTime();  // µs
    }
  }
  std::map<std::string, double> figures;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  std::vector<std::unique_ptr<Race::RaceScene>> scenes;
  for (const World& world : Worlds) {
    auto scene = std::make_unique<Race::RaceScene>(Race::TakeScene(world.factor));
    if (scene->colliders.empty()) {
      std::fprintf(stderr, "collision race: no game started for the %s world\n", world.name);
      return 1;
    }
    Race::FrameResult total;
    const int differing = CompareRacers(*scene, total);
    std::printf(
        "%s world: %d entities, %zu colliders (%zu monsters, %zu prey, %zu items, %zu wives, %zu foods, %zu "
        "buildings); over %d frames: %d monster sightings, %d attack hits, %d ground hits, %d pair-frames; "
        "frames where the racers differ: %d\n",
        world.name, scene->entities, scene->colliders.size(), scene->Count(Race::Role::Monster),
        scene->Count(Race::Role::Prey), scene->Count(Race::Role::Item), scene->Count(Race::Role::Wife),
        scene->Count(Race::Role::Food), scene->Count(Race::Role::Building), ComparedFrames,
        total.monstersInView, total.attackHits, total.grounded, total.pairs, differing);
    const Race::RaceScene* raw = scene.get();
    for (const char* racer : {"ours", "bullet"}) {
      const std::string name = std::string("Race/") + world.name + "/" + racer;
      auto* bench = racer[0] == 'o'
                        ? benchmark::RegisterBenchmark(name.c_str(), RunRacer<Race::OurRacer>, raw)
                        : benchmark::RegisterBenchmark(name.c_str(), RunRacer<Race::BulletRacer>, raw);
      // A shared machine is noisy: the goals are judged on the median of several runs.
      bench->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
    }
    scenes.push_back(std::move(scene));
  }

  RaceReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-10s %12s %12s %8s %6s\n", "world", "ours us", "Bullet us", "ratio", "goal");
  bool allMet = true;
  for (const World& world : Worlds) {
    const auto ours = reporter.figures.find(std::string("Race/") + world.name + "/ours");
    const auto bullet = reporter.figures.find(std::string("Race/") + world.name + "/bullet");
    if (ours == reporter.figures.end() || bullet == reporter.figures.end()) continue;
    const double ratio = ours->second / bullet->second;
    allMet = allMet && ratio <= world.goal;
    std::printf("%-10s %12.2f %12.2f %8.2f %6.2f %s\n", world.name, ours->second, bullet->second, ratio,
                world.goal, ratio <= world.goal ? "met" : "MISSED");
  }
  std::printf("%s\n", allMet ? "all goals met" : "GOAL MISSED");
  return 0;
}
