#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

constexpr float Frame = 0.02f;  // one physics step per frame keeps the arithmetic exact

struct Owner : Behaviour {};

class RoutineTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  World world;
  Object& object = world.CreateObject("owner");
  Owner& owner = object.AddComponent<Owner>();

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(Frame);
  }
  std::string Frames() const { return std::to_string(world.GetTime().frameCount); }
};

TEST_F(RoutineTest, RunsUntilTheFirstWaitAtOnceThenResumesInFrameOrder) {
  auto routine = [this]() -> Routine {
    log.push_back("begin@" + Frames());
    co_await NextFrame{};
    log.push_back("next@" + Frames());
    co_await FixedStep{};
    log.push_back("fixed@" + Frames());
    co_await EndOfFrame{};
    log.push_back("end@" + Frames());
  };
  owner.StartRoutine(routine());
  EXPECT_EQ(log, (std::vector<std::string>{"begin@0"}));
  Steps(3);
  EXPECT_EQ(log, (std::vector<std::string>{"begin@0", "next@1", "fixed@2", "end@2"}));
  EXPECT_EQ(world.GetRoutines().RunningCount(), 0u);
}

TEST_F(RoutineTest, GameSecondsStopWithTheTimeScaleAndRealSecondsDoNot) {
  auto game = [this]() -> Routine {
    co_await Seconds{0.1f};
    log.push_back("game@" + Frames());
  };
  auto real = [this]() -> Routine {
    co_await RealSeconds{0.1f};
    log.push_back("real@" + Frames());
  };
  world.SetTimeScale(0.0f);
  owner.StartRoutine(game());
  owner.StartRoutine(real());
  Steps(10);
  EXPECT_EQ(log, (std::vector<std::string>{"real@5"}));
  EXPECT_EQ(world.GetTime().fixedStepCount, 0);
  world.SetTimeScale(1.0f);
  Steps(5);
  EXPECT_EQ(log, (std::vector<std::string>{"real@5", "game@15"}));
}

TEST_F(RoutineTest, AwaitingAChildRunsItInlineAndResumesWhenItEnds) {
  auto child = [this](int n) -> Routine {
    for (int i = 0; i < n; ++i) {
      log.push_back("child" + std::to_string(i) + "@" + Frames());
      co_await NextFrame{};
    }
  };
  auto parent = [&, this]() -> Routine {
    log.push_back("parent@" + Frames());
    co_await child(2);
    log.push_back("parent-again@" + Frames());
  };
  owner.StartRoutine(parent());
  Steps(3);
  EXPECT_EQ(log, (std::vector<std::string>{"parent@0", "child0@0", "child1@1", "parent-again@2"}));
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutineOrItsStop) {
  auto worker = []() -> Routine {
    for (;;) co_await NextFrame{};
  };
  const RoutineHandle work = owner.StartRoutine(worker());
  auto waiter = [&, this]() -> Routine {
    co_await work;
    log.push_back("released@" + Frames());
  };
  owner.StartRoutine(waiter());
  Steps(3);
  EXPECT_TRUE(log.empty());
  owner.StopRoutine(work);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"released@4"}));
}

TEST_F(RoutineTest, StopAllCancelsNestedChainsAndDestroysTheirFrames) {
  struct Guard {
    std::vector<std::string>* log;
    ~Guard() { log->push_back("frame destroyed"); }
  };
  auto child = [this]() -> Routine {
    Guard guard{&log};
    for (;;) co_await NextFrame{};
  };
  auto parent = [&]() -> Routine {
    co_await child();
    log.push_back("never");
  };
  owner.StartRoutine(parent());
  owner.StartRoutine(parent());
  Steps(2);
  owner.StopAllRoutines();
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"frame destroyed", "frame destroyed"}));
  EXPECT_EQ(world.GetRoutines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnersRoutinesWhileRunning) {
  auto selfStopping = [this]() -> Routine {
    co_await NextFrame{};
    owner.StopAllRoutines();
    log.push_back("after stop");  // runs on until the next wait, then the frame goes
    co_await NextFrame{};
    log.push_back("never");
  };
  owner.StartRoutine(selfStopping());
  Steps(3);
  EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutinesButDisablingDoesNot) {
  auto ticker = [this](std::string name) -> Routine {
    for (;;) {
      co_await NextFrame{};
      log.push_back(name);
    }
  };
  owner.StartRoutine(ticker("a"));
  owner.SetEnabled(false);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  owner.SetEnabled(true);
  object.SetActive(false);
  Steps(1);
  EXPECT_EQ(log.size(), 1u);

  object.SetActive(true);
  owner.StartRoutine(ticker("b"));
  world.Destroy(object);
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  EXPECT_EQ(world.GetRoutines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AnInactiveOwnerStartsNothing) {
  object.SetActive(false);
  auto body = [this]() -> Routine {
    log.push_back("ran");
    co_return;
  };
  EXPECT_FALSE(owner.StartRoutine(body()).IsValid());
  EXPECT_TRUE(log.empty());
}

TEST(Time, ClocksScaleCapAndCountFixedSteps) {
  World world;
  world.Step(0.05f);
  EXPECT_EQ(world.GetTime().fixedStepCount, 2);
  world.SetTimeScale(2.0f);
  world.Step(0.05f);  // 0.1 s of game time
  EXPECT_NEAR(world.GetTime().time, 0.15, 1e-6);
  EXPECT_EQ(world.GetTime().fixedStepCount, 7);
  world.Step(1.0f);  // a hitch: game time is capped, real time is not
  EXPECT_FLOAT_EQ(world.GetTime().deltaTime, Time::MaximumDeltaTime);
  EXPECT_NEAR(world.GetTime().unscaledTime, 1.1, 1e-6);
  world.SetTimeScale(-3.0f);
  EXPECT_EQ(world.GetTime().timeScale, 0.0f);
  EXPECT_EQ(world.GetTime().frameCount, 3);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  Random a(42);
  Random b(42);
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(3, 9);
    EXPECT_EQ(x, b.Range(3, 9));
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 9);
    const float f = a.Range(-2.0f, 5.0f);
    b.Range(-2.0f, 5.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 5.0f);
  }
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_NE(Random(1).NextUInt(), Random(2).NextUInt());
}

}  // namespace
}  // namespace Engine
