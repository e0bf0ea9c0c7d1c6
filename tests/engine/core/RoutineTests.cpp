/*
 * Steps a world by hand and compares what coroutine routines logged with the exact frame in which
 * each wait should end. The fixture shares one log, one world and one owner: routine bodies append
 * to the log, and the tests start, stop or orphan them through the owner. The tests without the
 * fixture check the clocks, where game time is scaled and capped while real time is not, and that
 * Random repeats its sequence for the same seed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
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
  // Declared before world and so destroyed after it: a coroutine frame that dies with the world
  // may still refer to the log.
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
  // The lambda stays in a named variable because the coroutine reaches its captures through the
  // closure object, which must outlive each resume. A temporary lambda would leave the captured
  // this dangling after the first wait.
  auto routine = [this]() -> Routine {
    log.push_back("begin@" + Frames());
    co_await NextFrame{};
    log.push_back("next@" + Frames());
    co_await FixedStep{};
    log.push_back("fixed@" + Frames());
    co_await EndOfFrame{};
    log.push_back("end@" + Frames());
  };
  // The body runs inside StartRoutine up to its first co_await, so the log has an entry before any
  // step.
  owner.StartRoutine(routine());
  EXPECT_EQ(log, (std::vector<std::string>{"begin@0"}));
  Steps(3);
  // The fixed wait begun in frame 1 is served by the step of frame 2, while the end-of-frame wait
  // begun there still ends in frame 2. The third step finds nothing left to run.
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
  // Real time grows by 0.02 s a frame even at scale zero, so 0.1 s is up in frame 5.
  EXPECT_EQ(log, (std::vector<std::string>{"real@5"}));
  EXPECT_EQ(world.GetTime().fixedStepCount, 0);
  world.SetTimeScale(1.0f);
  Steps(5);
  // The game wait gained nothing in the ten stopped frames. It needs five more frames of 0.02 s,
  // hence frame 15.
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
    // Awaiting a Routine makes it part of this chain: it starts in the same frame, and its end
    // resumes the parent without a further frame. Here the child's two waits end in frames 1 and
    // 2, so the parent goes on in frame 2.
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
    // A handle names a routine that was started separately, so this wait watches the worker and
    // does not run it.
    co_await work;
    log.push_back("released@" + Frames());
  };
  owner.StartRoutine(waiter());
  Steps(3);
  EXPECT_TRUE(log.empty());
  // The worker loops forever, so the stop is the one thing that can release the waiter. That shows
  // in the next step, frame 4.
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
    // A local of the coroutine lives in its frame, so this destructor logs the moment the frame is
    // destroyed, even though the loop never ends.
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
  // One entry for each of the two chains. The missing "never" shows that stopping a child along
  // with its chain does not resume the parent.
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
  // Disabling the component leaves its routines running; deactivating the object below ends them.
  owner.SetEnabled(false);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  owner.SetEnabled(true);
  object.SetActive(false);
  Steps(1);
  EXPECT_EQ(log.size(), 1u);

  // Activating the object again must not revive ticker "a", so the log still holds a single entry
  // at the end.
  object.SetActive(true);
  owner.StartRoutine(ticker("b"));
  // Requested before the first wait of "b" is over, so "b" never gets to log.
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
  // Calling body() merely creates the coroutine, suspended before its first line. The inactive
  // owner refuses to start it and returns an invalid handle, so nothing is logged.
  EXPECT_FALSE(owner.StartRoutine(body()).IsValid());
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, AWaitBegunDuringAFrameNeverEndsInThatFrame) {
  // Routines started from Start, Update and LateUpdate all wait for the frame after.
  struct Starter : Behaviour {
    std::vector<std::string>* log = nullptr;
    Routine Body(std::string hook) {
      log->push_back(hook + "@" + std::to_string(GetWorld().GetTime().frameCount));
      co_await NextFrame{};
      log->push_back(hook + "-next@" + std::to_string(GetWorld().GetTime().frameCount));
      // A wait of zero seconds still costs a frame: begun in frame 2, it ends in frame 3.
      co_await Seconds{0.0f};
      log->push_back(hook + "-seconds@" + std::to_string(GetWorld().GetTime().frameCount));
    }
    void Start() override { StartRoutine(Body("start")); }
    void Update() override {
      // Limited to frame 1, as otherwise each frame would start another routine and add to the
      // log.
      if (GetWorld().GetTime().frameCount == 1) StartRoutine(Body("update"));
    }
    void LateUpdate() override {
      if (GetWorld().GetTime().frameCount == 1) StartRoutine(Body("late"));
    }
  };
  // Start has not run when AddComponent returns; it runs in the first step, as "start@1" shows.
  // That leaves time to set the log pointer the hooks use.
  world.CreateObject("starter").AddComponent<Starter>().log = &log;
  Steps(3);
  // Within each frame the routines resume in the order they were started: Start, Update,
  // LateUpdate.
  EXPECT_EQ(log, (std::vector<std::string>{"start@1", "update@1", "late@1", "start-next@2", "update-next@2",
                                           "late-next@2", "start-seconds@3", "update-seconds@3",
                                           "late-seconds@3"}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameTimeWaitsOnly) {
  struct Case {
    const char* name;
    // The coroutine keeps a reference to the flag it is given, so the flag must live as long as
    // the routine.
    std::function<Routine(bool&)> make;
    bool resumes;
  };
  const std::vector<Case> cases = {
      {"next frame",
       [](bool& done) -> Routine {
         co_await NextFrame{};
         done = true;
       },
       true},
      {"end of frame",
       [](bool& done) -> Routine {
         co_await EndOfFrame{};
         done = true;
       },
       true},
      {"real seconds",
       [](bool& done) -> Routine {
         co_await RealSeconds{0.05f};
         done = true;
       },
       true},
      {"fixed step",
       [](bool& done) -> Routine {
         co_await FixedStep{};
         done = true;
       },
       false},
      {"game seconds",
       [](bool& done) -> Routine {
         co_await Seconds{0.05f};
         done = true;
       },
       false},
  };
  world.SetTimeScale(0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool done = false;
    owner.StartRoutine(c.make(done));
    // Five steps make 0.1 s of real time, twice the longest wait in the table, so a wait still
    // pending is held by the time scale.
    Steps(5);
    EXPECT_EQ(done, c.resumes);
    // Ends the waits that did not resume before done goes out of scope; their frames still refer
    // to it.
    owner.StopAllRoutines();
  }
  EXPECT_EQ(world.GetTime().time, 0.0);
  EXPECT_EQ(world.GetTime().fixedStepCount, 0);
  // The five cases share one world and take five steps each, which makes 25 frames or 0.5 s.
  EXPECT_NEAR(world.GetTime().unscaledTime, 25 * Frame, 1e-6);
}

TEST_F(RoutineTest, StopAllEndsEveryKindOfWaitAtOnce) {
  int destroyed = 0;
  struct Guard {
    int* count;
    ~Guard() { ++*count; }
  };
  auto forever = [&]() -> Routine {
    Guard guard{&destroyed};
    for (;;) co_await NextFrame{};
  };
  const RoutineHandle worker = owner.StartRoutine(forever());
  auto waitFor = [&](RoutineHandle other) -> Routine {
    Guard guard{&destroyed};
    co_await other;
  };
  auto sleeper = [&]() -> Routine {
    Guard guard{&destroyed};
    co_await Seconds{100.0f};
  };
  auto realSleeper = [&]() -> Routine {
    Guard guard{&destroyed};
    co_await RealSeconds{100.0f};
  };
  auto fixed = [&]() -> Routine {
    Guard guard{&destroyed};
    for (;;) co_await FixedStep{};
  };
  // This waiter depends on a routine stopped by the same call, so StopAllRoutines has to end both
  // without letting the waiter slip through as released.
  owner.StartRoutine(waitFor(worker));
  owner.StartRoutine(sleeper());
  owner.StartRoutine(realSleeper());
  owner.StartRoutine(fixed());
  Steps(2);
  // The worker, its waiter, the two sleepers and the fixed-step loop.
  EXPECT_EQ(world.GetRoutines().RunningCount(), 5u);
  owner.StopAllRoutines();
  EXPECT_EQ(destroyed, 5);  // frames go at the call, not at the next frame
  EXPECT_EQ(world.GetRoutines().RunningCount(), 0u);
  // A handle may still be asked about after its routine has ended.
  EXPECT_FALSE(owner.IsRoutineRunning(worker));
}

TEST_F(RoutineTest, AWaiterOnAnotherOwnersRoutineIsReleasedWhenThatOwnerDies) {
  Object& other = world.CreateObject("other");
  Owner& otherOwner = other.AddComponent<Owner>();
  auto forever = []() -> Routine {
    for (;;) co_await NextFrame{};
  };
  const RoutineHandle theirs = otherOwner.StartRoutine(forever());
  auto waiter = [&, this]() -> Routine {
    co_await theirs;
    log.push_back("released@" + Frames());
  };
  owner.StartRoutine(waiter());
  Steps(2);
  // The waiter belongs to a living owner, so it must be released and not cancelled: the death of
  // the other owner counts as the end of the awaited routine, seen in frame 3.
  world.Destroy(other);
  Steps(2);
  EXPECT_EQ(log, (std::vector<std::string>{"released@3"}));
}

TEST(Time, ClocksScaleCapAndCountFixedSteps) {
  World world;
  world.Step(0.05f);
  // 0.05 s holds two fixed steps of 0.02 s; the remaining 0.01 s is carried over.
  EXPECT_EQ(world.GetTime().fixedStepCount, 2);
  world.SetTimeScale(2.0f);
  world.Step(0.05f);  // 0.1 s of game time
  EXPECT_NEAR(world.GetTime().time, 0.15, 1e-6);
  // 0.15 s of game time is 7.5 steps: with the carried 0.01 s, five more run here and half a step
  // remains.
  EXPECT_EQ(world.GetTime().fixedStepCount, 7);
  world.Step(1.0f);  // a hitch: game time is capped, real time is not
  EXPECT_FLOAT_EQ(world.GetTime().deltaTime, Time::MaximumDeltaTime);
  EXPECT_NEAR(world.GetTime().unscaledTime, 1.1, 1e-6);
  world.SetTimeScale(-3.0f);
  // A negative scale is clamped to zero, so time can stop but not run backwards.
  EXPECT_EQ(world.GetTime().timeScale, 0.0f);
  EXPECT_EQ(world.GetTime().frameCount, 3);
}

TEST(Time, FixedStepsAccumulateGameTimeUnderTheCap) {
  struct Case {
    const char* name;
    float realDt;
    float timeScale;
    int frames;
    std::int64_t fixedSteps;
    double gameTime;
    double realTime;
  };
  // Seven frames of 0.01 s give 0.07 s: three steps and 0.01 s left over. Three hitches of 0.5 s
  // are capped at 0.1 s each, so game time is 0.3 s with 15 steps while real time is 1.5 s. The
  // cap comes after scaling: 0.02 s at scale 10 would be 0.2 s, is cut to 0.1 s and gives 5 steps.
  // A refused NaN scale leaves the default of 1 in force.
  const std::vector<Case> cases = {
      {"60 Hz for a second", 1.0f / 60.0f, 1.0f, 60, 50, 1.0, 1.0},
      {"one step a frame", 0.02f, 1.0f, 50, 50, 1.0, 1.0},
      {"remainders carry over", 0.01f, 1.0f, 7, 3, 0.07, 0.07},
      {"half speed", 0.02f, 0.5f, 10, 5, 0.1, 0.2},
      {"double speed", 0.02f, 2.0f, 10, 20, 0.4, 0.2},
      {"hitches are capped", 0.5f, 1.0f, 3, 15, 0.3, 1.5},
      {"the cap applies to scaled time", 0.02f, 10.0f, 1, 5, 0.1, 0.02},
      {"stopped", 0.02f, 0.0f, 10, 0, 0.0, 0.2},
      {"time never runs back", -1.0f, 1.0f, 4, 0, 0.0, 0.0},
      {"a NaN step moves nothing", std::numeric_limits<float>::quiet_NaN(), 1.0f, 4, 0, 0.0, 0.0},
      {"nor does an infinite one", std::numeric_limits<float>::infinity(), 1.0f, 4, 0, 0.0, 0.0},
      {"a NaN scale is refused", 0.02f, std::numeric_limits<float>::quiet_NaN(), 5, 5, 0.1, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    world.SetTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) world.Step(c.realDt);
    const Time& t = world.GetTime();
    EXPECT_EQ(t.fixedStepCount, c.fixedSteps);
    EXPECT_NEAR(t.fixedTime, c.fixedSteps * static_cast<double>(Time::FixedDeltaTime), 1e-9);
    EXPECT_NEAR(t.time, c.gameTime, 1e-5);
    EXPECT_NEAR(t.unscaledTime, c.realTime, 1e-5);
    EXPECT_NEAR(t.realtimeSinceStartup, c.realTime, 1e-5);
    // A step with a negative, NaN or infinite duration adds no time but still counts as a frame.
    EXPECT_EQ(t.frameCount, c.frames);
    EXPECT_LE(t.deltaTime, Time::MaximumDeltaTime);
  }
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
    // The result is dropped, but the draw must be made: skipping it would put b one draw behind a
    // and break the next comparison.
    b.Range(-2.0f, 5.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 5.0f);
  }
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_NE(Random(1).NextUInt(), Random(2).NextUInt());
}

}  // namespace
}  // namespace Engine
