#include <gtest/gtest.h>

#include <cmath>

#include "app/bot/BotSteering.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Zavrin::App {
namespace {

using Engine::Vec3;

TEST(BotSteering, HeadingErrorIsSignedDegreesOnTheGround) {
  struct Case {
    Vec3 forward;
    Vec3 goal;  // from the origin
    float degrees;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 0, 5}, 0.0f},        // straight ahead
      {{0, 0, 1}, {5, 0, 0}, 90.0f},       // +X is the right of +Z
      {{0, 0, 1}, {-5, 0, 0}, -90.0f},     // left
      {{0, 0, 1}, {5, 0, 5}, 45.0f},       // ahead and right
      {{0, 0, 1}, {0, 30, 5}, 0.0f},       // height does not turn
      {{1, 0, 0}, {0, 0, -5}, 90.0f},      // facing +X, -Z is the right
      {{0, 0, 1}, {0, 0, 0}, 0.0f},        // standing on it
      {{0, 0, 1}, {0.0f, 0, -5}, 180.0f},  // right behind (either sign would do)
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(std::abs(BotSteering::HeadingError(Vec3(0), c.forward, c.goal)), std::abs(c.degrees), 1e-3f)
        << c.goal.x << "," << c.goal.z;
    if (std::abs(c.degrees) < 179.0f) {
      EXPECT_NEAR(BotSteering::HeadingError(Vec3(0), c.forward, c.goal), c.degrees, 1e-3f);
    }
  }
}

TEST(BotSteering, APositiveHorizontalAxisTurnsTheCreatureTowardAGoalOnItsRight) {
  // The stick turns a transform about world up by horizontal × speed × dt degrees.
  Engine::World world;
  Engine::Transform& creature = world.CreateObject("creature").GetTransform();
  const Vec3 goal(10, 0, 0);
  const float before = BotSteering::HeadingError(creature.GetPosition(), creature.Forward(), goal);
  const BotAxes axes = BotSteering::Toward(creature.GetPosition(), creature.Forward(), goal);
  creature.Rotate(Vec3(0.0f, axes.horizontal * 30.0f, 0.0f), Engine::Space::World);
  const float after = BotSteering::HeadingError(creature.GetPosition(), creature.Forward(), goal);
  EXPECT_GT(axes.horizontal, 0.0f);
  EXPECT_LT(std::abs(after), std::abs(before));
}

TEST(BotSteering, DrivesWhenTheGoalIsAheadAndCreepsWhileTurningToOneBehind) {
  const Vec3 forward(0, 0, 1);
  const BotAxes ahead = BotSteering::Toward(Vec3(0), forward, Vec3(0, 0, 10));
  EXPECT_EQ(ahead, (BotAxes{0.0f, 1.0f}));
  const BotAxes slightlyLeft = BotSteering::Toward(Vec3(0), forward, Vec3(-1, 0, 10));
  EXPECT_LT(slightlyLeft.horizontal, 0.0f);
  EXPECT_GT(slightlyLeft.vertical, 0.9f);
  const BotAxes behindRight = BotSteering::Toward(Vec3(0), forward, Vec3(1, 0, -10));
  EXPECT_FLOAT_EQ(behindRight.horizontal, 1.0f);
  EXPECT_FLOAT_EQ(behindRight.vertical, BotSteering::CreepSpeed);

  // Away from a monster ahead: turn round.
  const BotAxes flee = BotSteering::AwayFrom(Vec3(0), forward, Vec3(0.5f, 0, 5));
  EXPECT_FLOAT_EQ(std::abs(flee.horizontal), 1.0f);
  // Away from a monster behind: straight on at full speed.
  const BotAxes run = BotSteering::AwayFrom(Vec3(0), forward, Vec3(0, 0, -5));
  EXPECT_EQ(run, (BotAxes{0.0f, 1.0f}));
}

TEST(BotSteering, FliesAStepOnlyBeyondTheHeightTolerance) {
  struct Case {
    float height;
    float goal;
    int step;
  };
  const Case cases[] = {
      {2.8f, 0.0f, -1}, {0.0f, 2.8f, 1}, {2.0f, 2.9f, 0}, {2.0f, 1.1f, 0}, {-3.0f, 6.0f, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(BotSteering::FlyStep(c.height, c.goal), c.step) << c.height << " " << c.goal;
}

}  // namespace
}  // namespace Zavrin::App
