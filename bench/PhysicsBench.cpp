// Cost of the collision world in a game-like town: creatures and pickups (spheres and capsules on
// several layers, a quarter of them trigger zones), solid buildings, a ground, and a tenth of the
// colliders moving (character controllers walking, bodies falling and resting, kinematic bodies on
// rounds). One measured frame is what the game asks of physics per physics step: every controller
// moves once, the world takes one fixed step (bodies, trigger pairs, callbacks) and 100 overlap
// queries run (area attacks and ground tests). The town grows with the collider count at the same
// density, so the cost per collider should stay flat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace Engine;

constexpr float AreaPerCollider = 9.0f;  // m² of town per collider: a creature every 3 m or so
constexpr int QueriesPerFrame = 100;
constexpr int WarmUpFrames = 200;  // bodies settle, pairs form

// Counts the callbacks so that delivery does real work.
class Counter : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
  std::int64_t enters = 0;
  std::int64_t exits = 0;
};

class Town {
 public:
  explicit Town(int colliders) : m_Side(std::sqrt(static_cast<float>(colliders) * AreaPerCollider)) {
    std::mt19937 random(12345);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto place = [&](float y) { return Vec3(uniform(0.0f, m_Side), y, uniform(0.0f, m_Side)); };

    auto& ground =
        Make("ground", {m_Side * 0.5f, -0.5f, m_Side * 0.5f}, "Building").AddComponent<BoxCollider>();
    ground.SetSize({m_Side + 20.0f, 1.0f, m_Side + 20.0f});
    int left = colliders - 1;

    // Buildings: three in a hundred colliders, so 300 in the big town and a handful in the small.
    const int buildings = std::max(4, colliders * 3 / 100);
    for (int i = 0; i < buildings; ++i, --left) {
      const Vec3 size{uniform(4.0f, 10.0f), uniform(3.0f, 12.0f), uniform(4.0f, 10.0f)};
      auto& box = Make("building", place(size.y * 0.5f), "Building").AddComponent<BoxCollider>();
      box.SetSize(size);
      box.GetTransform().SetEulerAngles({0.0f, uniform(0.0f, 90.0f), 0.0f});
    }

    // Movers: a tenth of all colliders.
    const int walkers = colliders / 20;
    const int fallers = colliders * 3 / 100;
    const int rounds = colliders / 50;
    for (int i = 0; i < walkers; ++i, --left) {
      auto& walker =
          Make("walker", place(1.0f), i % 4 == 0 ? "Player" : "Monster").AddComponent<CharacterController>();
      walker.GetObject().AddComponent<Counter>();
      m_Walkers.push_back(&walker);
      m_Headings.push_back(Heading(uniform(0.0f, 6.2832f)));
    }
    for (int i = 0; i < fallers; ++i, --left) {
      auto& item = Make("item", place(uniform(0.5f, 4.0f)), "CollectionItem").AddComponent<SphereCollider>();
      item.SetRadius(0.4f);
      m_Fallers.push_back(&item.GetObject().AddComponent<Rigidbody>());
    }
    for (int i = 0; i < rounds; ++i, --left) {
      auto& cart = Make("cart", place(0.5f), "FreeMan").AddComponent<SphereCollider>();
      auto& body = cart.GetObject().AddComponent<Rigidbody>();
      body.SetKinematic(true);
      m_Rounds.push_back(
          {&body, cart.GetTransform().GetPosition(), uniform(2.0f, 6.0f), uniform(0.0f, 6.2832f)});
    }

    // The rest stands still: food and prey zones (triggers, a quarter of all colliders) and
    // resting creatures, props and pickups on several layers.
    const char* layers[] = {"Monster", "FreeMan", "CollectionItem", "Default"};
    int triggers = colliders / 4;
    for (int i = 0; left > 0; ++i, --left) {
      const bool trigger = triggers-- > 0;
      const char* layer = trigger ? (i % 2 == 0 ? "Default" : "FreeMan") : layers[i % 4];
      if (i % 2 == 0) {
        auto& sphere = Make("sphere", place(0.0f), layer).AddComponent<SphereCollider>();
        sphere.SetRadius(trigger ? uniform(0.8f, 1.5f) : uniform(0.3f, 0.8f));
        sphere.SetCenter({0.0f, sphere.GetRadius(), 0.0f});
        sphere.SetTrigger(trigger);
        if (trigger) sphere.GetObject().AddComponent<Counter>();
      } else {
        auto& capsule = Make("capsule", place(0.0f), layer).AddComponent<CapsuleCollider>();
        capsule.SetRadius(uniform(0.3f, 0.7f));
        capsule.SetHeight(uniform(1.5f, 2.5f));
        capsule.SetCenter({0.0f, capsule.GetHeight() * 0.5f, 0.0f});
        capsule.SetTrigger(trigger);
      }
    }

    for (int i = 0; i < QueriesPerFrame; ++i) m_QueryPoints.push_back(place(1.0f));
    m_Count = physics.ColliderCount();
  }

  // One physics step of the game: controllers move, the world steps, queries run.
  void Frame() {
    ++m_Frame;
    const float dt = Time::FixedDeltaTime;
    for (std::size_t i = 0; i < m_Walkers.size(); ++i) {
      CharacterController& walker = *m_Walkers[i];
      const Vec3 p = walker.GetTransform().GetPosition();
      // Walk on, turn now and then, and turn back at the edge of town.
      Vec3& heading = m_Headings[i];
      if ((m_Frame + i * 37) % 150 == 0)
        heading = Heading(static_cast<float>((m_Frame * 7 + i * 13) % 628) * 0.01f);
      if ((p.x < 0.0f && heading.x < 0.0f) || (p.x > m_Side && heading.x > 0.0f)) heading.x = -heading.x;
      if ((p.z < 0.0f && heading.z < 0.0f) || (p.z > m_Side && heading.z > 0.0f)) heading.z = -heading.z;
      walker.Move(heading * (3.0f * dt) + Vec3(0.0f, -0.1f, 0.0f));
    }
    for (Round& r : m_Rounds) {
      const float angle = r.phase + static_cast<float>(m_Frame) * dt;
      r.body->MovePosition(r.center + r.radius * Vec3(std::cos(angle), 0.0f, std::sin(angle)));
    }
    // Now and then an item is thrown up and falls back.
    if (!m_Fallers.empty() && m_Frame % 5 == 0) {
      m_Fallers[(m_Frame / 5) % m_Fallers.size()]->SetVelocity({0.0f, 4.0f, 0.0f});
    }

    world.Step(dt);

    const std::uint32_t attack = Layers::GetMask({"Monster", "FreeMan"});
    const std::uint32_t building = Layers::GetMask({"Building"});
    std::size_t found = 0;
    for (int i = 0; i < QueriesPerFrame; ++i) {
      const Vec3& at = m_QueryPoints[(static_cast<std::size_t>(i) + m_Frame) % m_QueryPoints.size()];
      if (i % 2 == 0) {
        found += physics.OverlapSphere(at, 2.0f, attack, QueryTriggers::Include, m_Hits);
      } else {
        found += physics.OverlapCapsule(at, at - Vec3(0.0f, 0.6f, 0.0f), 0.5f, building,
                                        QueryTriggers::Include, m_Hits);
      }
    }
    benchmark::DoNotOptimize(found);
  }

  std::size_t ColliderCount() const { return m_Count; }
  std::int64_t FixedSteps() const { return world.GetTime().fixedStepCount; }

  World world;
  PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();

 private:
  struct Round {
    Rigidbody* body;
    Vec3 center;
    float radius;
    float phase;
  };
  static Vec3 Heading(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }
  Object& Make(const char* name, const Vec3& position, const char* layer) {
    Object& o = world.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.SetLayer(Layers::NameToLayer(layer));
    return o;
  }

  float m_Side;
  std::size_t m_Count = 0;
  std::uint64_t m_Frame = 0;
  std::vector<CharacterController*> m_Walkers;
  std::vector<Vec3> m_Headings;
  std::vector<Rigidbody*> m_Fallers;
  std::vector<Round> m_Rounds;
  std::vector<Vec3> m_QueryPoints;
  std::vector<Collider*> m_Hits;
};

void StepAndQuery(benchmark::State& state) {
  Town town(static_cast<int>(state.range(0)));
  for (int i = 0; i < WarmUpFrames; ++i) town.Frame();
  const std::int64_t stepsBefore = town.FixedSteps();
  for (auto _ : state) town.Frame();
  const auto n = static_cast<double>(town.ColliderCount());
  state.counters["colliders"] = n;
  state.counters["pairs"] = static_cast<double>(town.physics.TriggerPairCount());
  state.counters["steps_per_frame"] =
      static_cast<double>(town.FixedSteps() - stepsBefore) / static_cast<double>(state.iterations());
  // Seconds per collider per frame (printed with an SI prefix, 25n = 25 ns).
  state.counters["per_collider"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// A shared machine is noisy: the goals are judged on the median of several runs.
BENCHMARK(StepAndQuery)
    ->Arg(150)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Passes everything on to the console and keeps the figures for the goals below.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.counters.count("colliders") == 0) continue;
      // The median when there are repetitions, else the single run.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!median && run.run_type != Run::RT_Iteration) continue;
      const auto colliders = static_cast<int>(run.counters.at("colliders").value);
      if (median || !figures.contains(colliders))
        figures[colliders] = run.GetAdjustedRealTime() / 1e6;  // µs -> s
    }
  }
  std::map<int, double> figures;  // colliders -> seconds per frame
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto small = reporter.figures.find(150);
  const auto large = reporter.figures.find(10000);
  if (small == reporter.figures.end() || large == reporter.figures.end()) return 0;
  const double smallPer = small->second / 150.0;
  const double largePer = large->second / 10000.0;
  const double ratio = largePer / smallPer;
  const bool ok = small->second < 20e-6 && large->second < 2e-3 && ratio <= 1.5;
  std::printf("step + %d queries: 150 colliders %.2f us (goal < 20), 10000 colliders %.1f us (goal < 2000)\n",
              QueriesPerFrame, small->second * 1e6, large->second * 1e6);
  std::printf("per collider: %.1f ns at 150, %.1f ns at 10000, ratio %.2f (goal <= 1.5): %s\n",
              smallPer * 1e9, largePer * 1e9, ratio, ok ? "all goals met" : "GOAL MISSED");
  return 0;
}
