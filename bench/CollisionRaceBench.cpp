// The collision race: the same collision workload through our engine layer and through Bullet
// (the library a team would otherwise pick), on the default world of a game just started and on
// one with ten times the creatures. Both worlds are built from a snapshot of the real game's
// colliders (CollisionRaceScene.h); the frame's work is in CollisionRaceWorkload.h. Bullet runs
// three ways: as a first reading of its manual sets it up (bullet_naive, CollisionRaceBullet.h,
// a labelled baseline), as an experienced user sets it up for queries through its ordinary API
// (bullet_tuned, the comparison), and the same with one broadphase per layer and trigger group
// as our grid files colliders (bullet_grouped, the strongest opponent; CollisionRaceBulletTuned.h).
// Before the timing every Bullet racer runs the same frames as ours and their answers (which
// colliders each query found) are compared frame by frame: the tuned racers must agree in every
// frame, or the run fails. Reported: time per frame of each (the median of shuffled repetitions)
// and ours / each Bullet's. Goals, against bullet_tuned: at most 0.5 on the default world and at
// most 1.0 with ten times the creatures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CollisionRaceBullet.h"
#include "CollisionRaceBulletTuned.h"
#include "CollisionRaceOurs.h"
#include "CollisionRaceScene.h"

namespace {

constexpr int WarmUpFrames = 100;
constexpr int ComparedFrames = 1000;
constexpr int Repetitions = 7;

struct World {
  const char* name;
  int factor;
  double goal;  // ours / bullet_tuned's at most
};
constexpr World Worlds[] = {{"default", 1, 0.5}, {"ten_times", 10, 1.0}};

using TunedRacer = Race::TunedBulletRacer<false>;
using GroupedRacer = Race::TunedBulletRacer<true>;
constexpr const char* BulletRacers[] = {"bullet_naive", "bullet_tuned", "bullet_grouped"};
constexpr const char* GoalRacer = "bullet_tuned";

template <class Racer>
void RunRacer(benchmark::State& state, const Race::RaceScene* scene) {
  Racer racer(*scene);
  Race::FrameAnswers answers;
  for (int i = 0; i < WarmUpFrames; ++i) racer.Frame(answers);
  for (auto _ : state) {
    racer.Frame(answers);
    benchmark::DoNotOptimize(answers.pairs.data());
    benchmark::ClobberMemory();
  }
  state.counters["colliders"] = static_cast<double>(scene->colliders.size());
  state.counters["entities"] = scene->entities;
}

// The colliders only one side found (both lists sorted).
void PrintDifference(const char* what, const std::vector<int>& ours, const std::vector<int>& bullet) {
  if (ours == bullet) return;
  std::vector<int> onlyOurs, onlyBullet;
  std::set_difference(ours.begin(), ours.end(), bullet.begin(), bullet.end(), std::back_inserter(onlyOurs));
  std::set_difference(bullet.begin(), bullet.end(), ours.begin(), ours.end(), std::back_inserter(onlyBullet));
  std::printf("    %s: only ours", what);
  for (int i : onlyOurs) std::printf(" %d", i);
  std::printf("; only Bullet");
  for (int i : onlyBullet) std::printf(" %d", i);
  std::printf("\n");
}

/// The frames in which a Bullet racer's answers differ from ours (0: they did the same work),
/// with the first few printed collider by collider.
template <class Racer>
int CompareWithOurs(const Race::RaceScene& scene, const char* name) {
  Race::OurRacer ours(scene);
  Racer bullet(scene);
  Race::FrameAnswers a, b;
  int differing = 0;
  for (int frame = 0; frame < ComparedFrames; ++frame) {
    ours.Frame(a);
    bullet.Frame(b);
    const Race::FrameAnswers x = a.Sorted(), y = b.Sorted();
    if (x == y) continue;
    if (differing < 3) {
      std::printf("  %s, frame %d differs:\n", name, frame);
      PrintDifference("monsters in view", x.inView, y.inView);
      PrintDifference("attack hits", x.attacked, y.attacked);
      PrintDifference("ground found by", x.grounded, y.grounded);
      PrintDifference("player's trigger partners", x.pairs, y.pairs);
    }
    ++differing;
  }
  return differing;
}

/// How much ours found over the compared frames, to show the work is not empty.
void Totals(const Race::RaceScene& scene, std::size_t counts[4]) {
  Race::OurRacer ours(scene);
  Race::FrameAnswers a;
  for (int frame = 0; frame < ComparedFrames; ++frame) {
    ours.Frame(a);
    counts[0] += a.inView.size();
    counts[1] += a.attacked.size();
    counts[2] += a.grounded.size();
    counts[3] += a.pairs.size();
  }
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

std::string BenchName(const World& world, const char* racer) {
  return std::string("Race/") + world.name + "/" + racer;
}

}  // namespace

int main(int argc, char** argv) {
  // The racers' repetitions run shuffled among each other, so a machine that gets busier halfway
  // does not favour whoever ran first; a later --benchmark_enable_random_interleaving=false wins.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  std::vector<std::unique_ptr<Race::RaceScene>> scenes;
  bool tunedAgree = true;
  for (const World& world : Worlds) {
    auto scene = std::make_unique<Race::RaceScene>(Race::TakeScene(world.factor));
    if (scene->colliders.empty()) {
      std::fprintf(stderr, "collision race: no game started for the %s world\n", world.name);
      return 1;
    }
    std::size_t counts[4] = {0, 0, 0, 0};
    Totals(*scene, counts);
    const int naive = CompareWithOurs<Race::NaiveBulletRacer>(*scene, "bullet_naive");
    const int tuned = CompareWithOurs<TunedRacer>(*scene, "bullet_tuned");
    const int grouped = CompareWithOurs<GroupedRacer>(*scene, "bullet_grouped");
    tunedAgree = tunedAgree && tuned == 0 && grouped == 0;
    std::printf(
        "%s world: %d entities, %zu colliders (%zu monsters, %zu prey, %zu items, %zu wives, %zu foods, %zu "
        "buildings); over %d frames: %zu monster sightings, %zu attack hits, %zu ground hits, %zu "
        "pair-frames; "
        "frames where the answers differ from ours: bullet_naive %d, bullet_tuned %d, bullet_grouped %d\n",
        world.name, scene->entities, scene->colliders.size(), scene->Count(Race::Role::Monster),
        scene->Count(Race::Role::Prey), scene->Count(Race::Role::Item), scene->Count(Race::Role::Wife),
        scene->Count(Race::Role::Food), scene->Count(Race::Role::Building), ComparedFrames, counts[0],
        counts[1], counts[2], counts[3], naive, tuned, grouped);
    const Race::RaceScene* raw = scene.get();
    std::vector<benchmark::internal::Benchmark*> benches = {
        benchmark::RegisterBenchmark(BenchName(world, "ours").c_str(), RunRacer<Race::OurRacer>, raw),
        benchmark::RegisterBenchmark(BenchName(world, BulletRacers[0]).c_str(),
                                     RunRacer<Race::NaiveBulletRacer>, raw),
        benchmark::RegisterBenchmark(BenchName(world, BulletRacers[1]).c_str(), RunRacer<TunedRacer>, raw),
        benchmark::RegisterBenchmark(BenchName(world, BulletRacers[2]).c_str(), RunRacer<GroupedRacer>, raw)};
    // A shared machine is noisy: the figures are the medians of several runs.
    for (auto* bench : benches)
      bench->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
    scenes.push_back(std::move(scene));
  }

  RaceReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-10s %10s", "world", "ours us");
  for (const char* racer : BulletRacers) std::printf(" %15s %6s", racer, "ratio");
  std::printf(" %6s\n", "goal");
  bool allMet = true;
  for (const World& world : Worlds) {
    const auto ours = reporter.figures.find(BenchName(world, "ours"));
    if (ours == reporter.figures.end()) continue;
    std::printf("%-10s %10.2f", world.name, ours->second);
    double goalRatio = -1.0;
    for (const char* racer : BulletRacers) {
      const auto bullet = reporter.figures.find(BenchName(world, racer));
      if (bullet == reporter.figures.end()) {
        std::printf(" %15s %6s", "-", "-");
        continue;
      }
      const double ratio = ours->second / bullet->second;
      if (std::string(racer) == GoalRacer) goalRatio = ratio;
      std::printf(" %15.2f %6.3f", bullet->second, ratio);
    }
    const bool met = goalRatio >= 0.0 && goalRatio <= world.goal;
    allMet = allMet && met;
    std::printf(" %6.2f %s\n", world.goal, goalRatio < 0.0 ? "" : met ? "met" : "MISSED");
  }
  std::printf("%s (ours / bullet_tuned)\n", allMet ? "all goals met" : "GOAL MISSED");
  if (!tunedAgree) {
    std::printf("THE TUNED BULLET RACERS' ANSWERS DIFFER FROM OURS: the race is not between equal work\n");
    return 1;
  }
  return 0;
}
