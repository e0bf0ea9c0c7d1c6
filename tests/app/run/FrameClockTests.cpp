#include <gtest/gtest.h>

#include "app/run/FrameClock.h"

namespace Zavrin::App {
namespace {

constexpr double Step = 1.0 / 60.0;

TEST(FrameClock, PaysRealTimeInWholeStepsAndKeepsTheRemainder) {
  FrameClock clock(Step, 4);
  EXPECT_EQ(clock.TakeSteps(), 1);  // the first frame steps at once
  EXPECT_EQ(clock.TakeSteps(), 0);
  EXPECT_FALSE(clock.Advance(Step * 0.6));
  EXPECT_NEAR(clock.SecondsUntilDue(), Step * 0.4, 1e-12);
  EXPECT_EQ(clock.TakeSteps(), 0);
  EXPECT_TRUE(clock.Advance(Step * 0.6));  // 1.2 steps owed
  EXPECT_EQ(clock.TakeSteps(), 1);
  EXPECT_TRUE(clock.Advance(Step * 0.8));  // the 0.2 left over counts
  EXPECT_EQ(clock.TakeSteps(), 1);
  // Sixty frames of a 60 Hz display are sixty steps.
  int steps = 0;
  for (int i = 0; i < 60; ++i) {
    clock.Advance(Step);
    steps += clock.TakeSteps();
  }
  EXPECT_EQ(steps, 60);
}

TEST(FrameClock, AHitchCostsAtMostAFewStepsAndTheRestIsForgiven) {
  struct Case {
    double seconds;
    int steps;
  };
  const Case cases[] = {
      {Step * 2.5, 2}, {Step * 4.0, 4}, {Step * 10.0, 4}, {60.0, 4}, {-1.0, 0}, {0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    FrameClock clock(Step, 4);
    clock.TakeSteps();
    clock.Advance(c.seconds);
    EXPECT_EQ(clock.TakeSteps(), c.steps);
    EXPECT_EQ(clock.TakeSteps(), 0);  // nothing carried into the next frame beyond a step
    clock.Advance(Step);
    EXPECT_EQ(clock.TakeSteps(), 1);
  }
}

}  // namespace
}  // namespace Zavrin::App
