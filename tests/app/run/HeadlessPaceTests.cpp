/*
 * Checks when a headless run is held to real time, how the pacer spaces its steps and what a user
 * is told when there is no display. The pacing choice is made on parsed command lines and compared
 * with the question whether the run has work of its own. The pacer gets a fake clock and a fake
 * sleep that share one time value, so the tests never wait and can read back the sleeps it asked
 * for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/run/CommandLine.h"
#include "app/run/HeadlessPace.h"
#include "app/run/NoDisplay.h"

namespace Zavrin::App {
namespace {

using namespace std::chrono_literals;
using Clock = StepPacer::Clock;

TEST(HeadlessPace, OnlyARunWithNothingToDoStepsAtRealTime) {
  struct Case {
    std::vector<std::string> args;
    bool paced;
  };
  // Hashing, summary and recording only watch a run, so they leave it paced. A limit, an input
  // source or --fast takes the pacing away.
  const Case cases[] = {
      {{}, true},
      {{"--headless"}, true},
      {{"--headless", "--state-hash", "30", "--summary", "s.json", "--record", "r.replay"}, true},
      {{"--headless", "--fast"}, false},
      {{"--headless", "--frames", "600"}, false},
      {{"--headless", "--seconds", "5"}, false},
      {{"--headless", "--bot"}, false},
      {{"--headless", "--monkey"}, false},
      {{"--headless", "--script", "play.txt"}, false},
      {{"--headless", "--replay", "run.replay"}, false},
  };
  for (const Case& c : cases) {
    const ParseResult parsed = ParseCommandLine(c.args);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(PacesAtRealTime(parsed.options), c.paced) << ::testing::PrintToString(c.args);
    // Whatever is paced has no work of its own; --fast alone gives none either.
    EXPECT_EQ(HasHeadlessWork(parsed.options), !c.paced && !parsed.options.fast)
        << ::testing::PrintToString(c.args);
  }
}

// A clock that moves only when told to, and a sleep that moves it to the wake-up time.
struct FakeTime {
  Clock::time_point now{};
  std::vector<Clock::duration> sleeps;
  // Both callbacks hold a pointer to this object, so it must outlive the pacer and stay where it
  // is.
  StepPacer Pacer() {
    return StepPacer(
        60.0, [this] { return now; },
        [this](Clock::time_point until) {
          sleeps.push_back(until - now);
          now = until;
        });
  }
};

TEST(StepPacer, SpacesStepsSixtyToTheSecondSleepingOnlyWhenEarly) {
  FakeTime time;
  StepPacer pacer = time.Pacer();
  for (int step = 0; step < 60; ++step) pacer.WaitForNextStep();  // steps that take no time
  EXPECT_EQ(time.sleeps.size(), 59u) << "the first step starts at once";
  const auto second = std::chrono::duration_cast<std::chrono::microseconds>(time.now - Clock::time_point{});
  // 59 sleeps of 1/60 s come to about 983333 microseconds; the margin of 2 covers rounding to
  // clock ticks.
  EXPECT_NEAR(static_cast<double>(second.count()), 59.0 / 60.0 * 1e6, 2.0);

  // A step that took longer than its share is not made to wait.
  time.now += 20ms;
  time.sleeps.clear();
  pacer.WaitForNextStep();
  EXPECT_TRUE(time.sleeps.empty());
  pacer.WaitForNextStep();
  ASSERT_EQ(time.sleeps.size(), 1u);
  // The late step does not shift the schedule: the second step is due 33.3 ms after the last
  // wake-up, 20 ms are gone, so 13.3 ms remain.
  EXPECT_NEAR(std::chrono::duration<double>(time.sleeps[0]).count(), 2.0 / 60.0 - 0.020, 1e-5);
}

TEST(StepPacer, AfterALongStallTheScheduleStartsAgainInsteadOfRushing) {
  FakeTime time;
  StepPacer pacer = time.Pacer();
  pacer.WaitForNextStep();
  time.now += 5s;  // the process was stopped
  pacer.WaitForNextStep();
  pacer.WaitForNextStep();
  // The call after the stall returns at once and restarts the schedule from there. Kept as it was,
  // the schedule would owe about 300 steps.
  ASSERT_EQ(time.sleeps.size(), 1u) << "no burst of missed steps";
  EXPECT_NEAR(std::chrono::duration<double>(time.sleeps[0]).count(), 1.0 / 60.0, 1e-6);
}

TEST(NoDisplay, TheAdviceNamesWhatCanBeDoneWithoutADisplay) {
  const std::string advice = NoDisplayAdvice("x11 not available");
  // Searching backwards from position 0 can only match at the start, so this is a prefix check.
  EXPECT_EQ(advice.rfind("zavrin: no display (x11 not available): ", 0), 0u) << advice;
  for (const char* way : {"./run.sh --headless --bot", "./run.sh --script FILE", "./run.sh --web"})
    EXPECT_NE(advice.find(way), std::string::npos) << way;
  EXPECT_NE(NoDisplayExitCode, 0);
}

}  // namespace
}  // namespace Zavrin::App
