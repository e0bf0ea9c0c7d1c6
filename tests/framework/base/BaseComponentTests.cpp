/*
 * Checks how BaseComponent maps game speed, pause and resume onto the time scale of an engine
 * world. The fixture pairs one world with one component, and the tests read the scale back from
 * the world to see that the two agree. Resuming depends on the speed remembered when the pause
 * began, which the parameterised cases and the last test examine.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "framework/base/BaseComponent.h"

namespace Framework {
namespace {

class BaseComponentTest : public ::testing::Test {
 protected:
  float TimeScale() const { return world.GetTime().timeScale; }

  Engine::World world;
  BaseComponent base{world};
};

TEST_F(BaseComponentTest, GameSpeedIsTheWorldsTimeScale) {
  EXPECT_TRUE(base.IsNormalGameSpeed());
  base.SetGameSpeed(2.0f);
  EXPECT_FLOAT_EQ(TimeScale(), 2.0f);
  EXPECT_FALSE(base.IsNormalGameSpeed());
  // Negative speeds are clamped to 0, and a speed of 0 counts as paused. A step of 0.05 s then
  // yields a delta time of 0.
  base.SetGameSpeed(-3.0f);
  EXPECT_FLOAT_EQ(base.GameSpeed(), 0.0f);
  EXPECT_TRUE(base.IsGamePaused());
  world.Step(0.05f);
  EXPECT_FLOAT_EQ(world.GetTime().deltaTime, 0.0f);
}

// One pause and resume round trip: the speed set first, whether to pause a second time, and the
// scale expected after resuming.
struct PauseCase {
  const char* name;
  float speedBefore;
  bool pauseTwice;
  float afterResume;
};

class BasePause : public BaseComponentTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(BasePause, ResumeRestoresTheSpeedBeforeThePause) {
  base.SetGameSpeed(GetParam().speedBefore);
  base.PauseGame();
  // A second pause must not record the current speed of 0 as the one to restore. With 2.0 set
  // beforehand, resuming still has to give 2.0.
  if (GetParam().pauseTwice) base.PauseGame();
  EXPECT_TRUE(base.IsGamePaused());
  EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
  base.ResumeGame();
  EXPECT_FALSE(base.IsGamePaused());
  EXPECT_FLOAT_EQ(TimeScale(), GetParam().afterResume);
}

// In the last case the speed is already 0 when PauseGame runs, so there is no running speed of 0
// to remember and resuming falls back to 1.
INSTANTIATE_TEST_SUITE_P(Cases, BasePause,
                         ::testing::Values(PauseCase{"Normal", 1.0f, false, 1.0f},
                                           PauseCase{"SlowMotion", 0.3f, false, 0.3f},
                                           PauseCase{"PausedTwice", 2.0f, true, 2.0f},
                                           PauseCase{"SpeedZeroCountsAsPause", 0.0f, false, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseComponentTest, ResumeWhenRunningChangesNothingAndResetGivesNormalSpeed) {
  base.SetGameSpeed(0.5f);
  base.ResumeGame();
  EXPECT_FLOAT_EQ(base.GameSpeed(), 0.5f);
  base.PauseGame();
  base.ResetNormalGameSpeed();
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  base.PauseGame();
  base.ResumeGame();
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);  // the reset, not the 0.5 before it
}

}  // namespace
}  // namespace Framework
