/*
 * Checks the order in which ModuleRegistry runs its modules, how it looks them up by type, and how
 * FrameworkSystem drives it from a world step. Probe modules append their calls to a log owned by
 * the test, so one comparison of that log covers both which calls happened and in what order.
 * Shutdown ends a registry's useful life: later updates and repeated shutdowns must add nothing to
 * the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkSystem.h"
#include "framework/base/ModuleRegistry.h"

namespace Framework {
namespace {

// Writes "<name>.update" and "<name>.shutdown" into a shared log.
class Probe : public Module {
 public:
  // The log is held by reference, so the tests declare it before the registry that owns the
  // probes.
  Probe(std::string name, int priority, std::vector<std::string>& log)
      : m_Name(std::move(name)), m_Priority(priority), m_Log(log) {}
  int Priority() const override { return m_Priority; }
  std::string_view Name() const override { return m_Name; }
  void Update(float dt, float realDt) override {
    m_Log.push_back(m_Name + ".update");
    lastDt = dt;
    lastRealDt = realDt;
  }
  void Shutdown() override { m_Log.push_back(m_Name + ".shutdown"); }

  // Starts at -1, a value no step in these tests passes, so an Update that never ran cannot be
  // mistaken for one with a zero step.
  float lastDt = -1.0f;
  float lastRealDt = -1.0f;

 private:
  std::string m_Name;
  int m_Priority;
  std::vector<std::string>& m_Log;
};

// Modules are found by their exact type, so a second plain Probe would count as a duplicate. The
// number only produces distinct types with identical behaviour.
template <int N>
class ProbeOf : public Probe {
 public:
  using Probe::Probe;
};

TEST(ModuleRegistry, UpdatesByPriorityThenAddOrderAndShutsDownInReverseOnce) {
  std::vector<std::string> log;
  ModuleRegistry modules;
  // The add order differs from the priority order on purpose. The two Procedure modules share a
  // priority, so only the order of adding decides between them.
  modules.AddModule(std::make_unique<ProbeOf<0>>("ui", ModulePriority::UI, log));
  modules.AddModule(std::make_unique<ProbeOf<1>>("event", ModulePriority::Event, log));
  modules.AddModule(std::make_unique<ProbeOf<2>>("procedure", ModulePriority::Procedure, log));
  modules.AddModule(std::make_unique<ProbeOf<3>>("base", ModulePriority::Base, log));
  modules.AddModule(std::make_unique<ProbeOf<4>>("procedure2", ModulePriority::Procedure, log));

  modules.Update(0.5f, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"base.update", "event.update", "procedure.update",
                                           "procedure2.update", "ui.update"}));
  log.clear();
  modules.Shutdown();
  // The repeated call must log nothing, which is why the expected list below names each module
  // once.
  modules.Shutdown();
  modules.Update(0.5f, 1.0f);  // nothing runs after shutdown
  EXPECT_EQ(log, (std::vector<std::string>{"ui.shutdown", "procedure2.shutdown", "procedure.shutdown",
                                           "event.shutdown", "base.shutdown"}));
}

TEST(ModuleRegistry, GetModuleByExactTypeOrNullptr) {
  std::vector<std::string> log;
  ModuleRegistry modules;
  // AddModule hands back a reference to the module the registry now owns, and the lookup must
  // return that same object.
  auto& added = modules.AddModule(std::make_unique<ProbeOf<0>>("a", 0, log));
  EXPECT_EQ(modules.GetModule<ProbeOf<0>>(), &added);
  EXPECT_EQ(modules.GetModule<ProbeOf<1>>(), nullptr);
  EXPECT_EQ(modules.Count(), 1u);
}

TEST(ModuleRegistry, SecondModuleOfATypeIsABug) {
  // The handler turns a failed engine assertion into an exception that EXPECT_THROW can catch. It
  // is global state, so it is reset at the end of the test.
  Engine::SetAssertHandler([](std::string_view e, std::string_view, std::string_view, int) {
    throw std::logic_error(std::string(e));
  });
  std::vector<std::string> log;
  ModuleRegistry modules;
  modules.AddModule(std::make_unique<ProbeOf<0>>("a", 0, log));
  EXPECT_THROW(modules.AddModule(std::make_unique<ProbeOf<0>>("b", 0, log)), std::logic_error);
  Engine::SetAssertHandler({});
}

TEST(FrameworkSystem, WorldStepRunsTheModulesWithScaledAndRealTime) {
  std::vector<std::string> log;
  ModuleRegistry modules;
  auto& probe = modules.AddModule(std::make_unique<ProbeOf<0>>("a", 0, log));
  Engine::World world;
  // The system works on the registry it is given, so modules is declared before the world and
  // outlives it.
  world.AddSystem(std::make_unique<FrameworkSystem>(modules));
  world.SetTimeScale(0.5f);
  world.Step(0.04f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.update"}));
  // The scaled step is 0.04 * 0.5 = 0.02, while the real step keeps the 0.04 passed to the world.
  EXPECT_FLOAT_EQ(probe.lastDt, 0.02f);
  EXPECT_FLOAT_EQ(probe.lastRealDt, 0.04f);
  modules.Shutdown();
}

}  // namespace
}  // namespace Framework
