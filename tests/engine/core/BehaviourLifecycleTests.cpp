/*
 * Pins the order in which a World calls the hooks of its behaviours, and the frame each call falls
 * in. A scripted behaviour logs each hook it overrides as name.hook@frame into one log shared by
 * all scripts of a test, and the tests compare that whole log after stepping the world. An action
 * run inside a hook spawns, destroys or switches something off at exactly that moment. The frame
 * count is 0 until the first Step, so hooks run during setup carry @0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// Logs its hooks with the frame they ran in; each hook may run an extra action.
class Script : public Behaviour {
 public:
  Script(std::vector<std::string>& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
  // On an active object Awake runs inside AddComponent, before a test can set an action. onAwake
  // therefore only takes effect if the object was inactive when the script was added.
  std::function<void(Script&)> onAwake, onStart, onUpdate, onLate;

  void Awake() override { Hook("awake", onAwake); }
  void OnEnable() override { Hook("enable", nullptr); }
  void Start() override { Hook("start", onStart); }
  void Update() override { Hook("update", onUpdate); }
  void LateUpdate() override { Hook("late", onLate); }
  void OnDisable() override { Hook("disable", nullptr); }

 private:
  void Hook(const char* what, const std::function<void(Script&)>& action) {
    // Logged before the action runs, so hooks the action sets off appear after the one that caused
    // them.
    m_Log.push_back(m_Name + "." + what + "@" + std::to_string(GetWorld().GetTime().frameCount));
    if (action) action(*this);
  }
  std::vector<std::string>& m_Log;
  std::string m_Name;
};

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  Script& Add(Object& object, std::string name) { return object.AddComponent<Script>(log, std::move(name)); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02f);
  }
};

TEST_F(LifecycleTest, ABehaviourAddedDuringUpdateStartsOnTheNextFrame) {
  Object& host = world.CreateObject("host");
  Script& spawner = Add(host, "spawner");
  spawner.onUpdate = [&](Script&) {
    // Spawns in frame 1 only; without this, frame 2 would add a second object.
    if (world.GetTime().frameCount != 1) return;
    Add(world.CreateObject("late"), "new");
  };
  log.clear();
  Steps(2);
  // The new behaviour wakes in the middle of frame 1 but gets no Start, Update or LateUpdate until
  // frame 2. There its Start comes after spawner.update: each Start runs just before that
  // behaviour's own first Update, not in a pass of its own.
  EXPECT_EQ(log, (std::vector<std::string>{"spawner.start@1", "spawner.update@1", "new.awake@1",
                                           "new.enable@1", "spawner.late@1", "spawner.update@2",
                                           "new.start@2", "new.update@2", "spawner.late@2", "new.late@2"}));
}

TEST_F(LifecycleTest, StartRunsOnceEvenAcrossDisableAndEnable) {
  Script& script = Add(world.CreateObject("o"), "s");
  script.SetEnabled(false);
  Steps(1);
  script.SetEnabled(true);
  Steps(1);
  script.SetEnabled(false);
  // Off and on again between two steps: both hooks run at once, still in frame 2, and frame 3
  // brings no second Start.
  script.SetEnabled(true);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"s.awake@0", "s.enable@0", "s.disable@0", "s.enable@1",
                                           "s.start@2", "s.update@2", "s.late@2", "s.disable@2", "s.enable@2",
                                           "s.update@3", "s.late@3"}));
}

TEST_F(LifecycleTest, AStartThatDestroysItsObjectEndsItsPartInTheFrame) {
  Object& doomed = world.CreateObject("doomed");
  Script& script = Add(doomed, "s");
  script.onStart = [&](Script& self) { world.Destroy(self.GetObject()); };
  log.clear();
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"s.start@1", "s.disable@1"}));
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, AnAwakeThatSwitchesItselfOffGetsNoDisableWithoutAnEnable) {
  struct Case {
    const char* name;
    std::function<void(Script&)> off;
  };
  const std::vector<Case> cases = {
      {"deactivates its object", [](Script& s) { s.GetObject().SetActive(false); }},
      {"disables itself", [](Script& s) { s.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Object& object = world.CreateObject(c.name);
    object.SetActive(false);
    Script& script = Add(object, "s");
    script.onAwake = c.off;
    object.SetActive(true);
    Steps(1);
    // Awake ran before the Step that raised the count, hence the minus one: @0 in the first case,
    // @1 in the second.
    EXPECT_EQ(log, (std::vector<std::string>{"s.awake@" + std::to_string(world.GetTime().frameCount - 1)}));

    // Switched on again it wakes no second time, and the hooks pair up from then on.
    log.clear();
    script.onAwake = nullptr;
    object.SetActive(true);
    // One of these two calls changes nothing, depending on which switch the case turned off, so a
    // single enable is logged.
    script.SetEnabled(true);
    object.SetActive(false);
    const std::string frame = std::to_string(world.GetTime().frameCount);
    EXPECT_EQ(log, (std::vector<std::string>{"s.enable@" + frame, "s.disable@" + frame}));
  }
}

TEST_F(LifecycleTest, DestroyedBehavioursMissTheRestOfTheFrameAndOthersKeepTheirOrder) {
  Object& a = world.CreateObject("a");
  Object& b = world.CreateObject("b");
  Object& c = world.CreateObject("c");
  Script& first = Add(a, "a");
  Add(b, "b");
  Add(c, "c");
  Steps(1);
  first.onUpdate = [&](Script&) { world.Destroy(b); };
  log.clear();
  Steps(1);
  // b started in frame 1 and still exists during frame 2, yet it misses both passes; its disable
  // comes after the last LateUpdate.
  EXPECT_EQ(log,
            (std::vector<std::string>{"a.update@2", "c.update@2", "a.late@2", "c.late@2", "b.disable@2"}));
}

}  // namespace
}  // namespace Engine
