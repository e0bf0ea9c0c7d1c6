// The animation event receivers of monster and boss models: the backward-and-up push, the
// smooth slide, and the events that only have to be accepted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/Entity/BossAnimation.h"
#include "game/Entity/MonsterAnimation.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

/// A receiver that starts the slide the shipped receivers never start.
class SlidingAnimation final : public AbsMonsterAnimation {
 public:
  // AddForceOverTime only supplies the routine; StartRoutine is what lets it run over the steps
  // that follow.
  void Slide(float force) { StartRoutine(AddForceOverTime(force)); }
};

// The root and body pointers refer to the creature built last, so a test with two creatures has to
// save the first body itself.
class MonsterAnimationTest : public ::testing::Test {
 protected:
  // Builds a root with a model below it that carries the receiver. Only the model is turned by the
  // yaw. Gravity is off, so a change of velocity can only come from the receiver. Without a body
  // the pointer is left as it was, which is null in a fresh fixture.
  template <class Receiver = MonsterAnimation>
  Receiver& Build(float modelYaw = 0.0f, bool withBody = true) {
    Engine::World& world = game.World();
    root = &world.CreateObject("Creature");
    if (withBody) {
      body = &root->AddComponent<Engine::Rigidbody>();
      body->SetUseGravity(false);
    }
    Engine::Object& model = world.CreateObject("Model", root);
    model.GetTransform().SetLocalEulerAngles({0.0f, modelYaw, 0.0f});
    return model.AddComponent<Receiver>();
  }
  /// One physics step of game time.
  void Physics(int steps = 1) { game.Step(steps, Engine::Time::FixedDeltaTime); }

  ::Testing::GameTestHost game;
  Engine::Object* root = nullptr;
  Engine::Rigidbody* body = nullptr;
};

TEST_F(MonsterAnimationTest, AddForcePushesTheBodyBackwardAndUpForOneStep) {
  struct Case {
    float yaw;
    Engine::Vec3 force;
  };
  // At yaw 0 the model faces +z, so backward and up is (0, 10, -10); at yaw 90 it faces +x, giving
  // (-10, 10, 0). The root stays unturned, so the direction has to come from the model.
  for (const Case& c : {Case{0.0f, {0.0f, 10.0f, -10.0f}}, Case{90.0f, {-10.0f, 10.0f, 0.0f}}}) {
    MonsterAnimation& receiver = Build(c.yaw);
    EXPECT_TRUE(receiver.GetObject().SendMessage("AddForce", 10.0f));
    Physics();
    // A force of one step on a body of mass 1: the velocity gains force x step.
    const Engine::Vec3 expected = c.force * Engine::Time::FixedDeltaTime;
    EXPECT_NEAR(Engine::Distance(body->GetVelocity(), expected), 0.0f, 1e-4f) << "yaw " << c.yaw;
    const Engine::Vec3 after = body->GetVelocity();
    // A second step without a new event must leave the velocity alone, or the push would be a
    // lasting one.
    Physics();
    EXPECT_NEAR(Engine::Distance(body->GetVelocity(), after), 0.0f, 1e-5f) << "the force acts once";
  }
}

TEST_F(MonsterAnimationTest, EveryOtherEventIsAcceptedAndDoesNothing) {
  MonsterAnimation& monster = Build();
  // Saved now, because the next Build overwrites the pointer.
  Engine::Rigidbody* monsterBody = body;
  BossAnimation& boss = Build<BossAnimation>();
  for (AbsMonsterAnimation* receiver :
       {static_cast<AbsMonsterAnimation*>(&monster), static_cast<AbsMonsterAnimation*>(&boss)}) {
    for (const char* event : {"Attack", "AttackPlayer", "PlaySFX", "Check4Hit", "Death", "Shoot"})
      EXPECT_TRUE(receiver->OnMessage(event, std::nullopt)) << event;
    // A known event without its number still counts as accepted, while a name the receiver does
    // not know is reported as unhandled.
    EXPECT_TRUE(receiver->OnMessage("AddForce", std::nullopt)) << "no argument: no push";
    EXPECT_FALSE(receiver->OnMessage("Roar", std::nullopt));
  }
  // A force would show in the velocity only after a physics step, so the bodies are checked after
  // one.
  Physics();
  EXPECT_EQ(monsterBody->GetVelocity(), Engine::Vec3(0.0f));
  EXPECT_EQ(body->GetVelocity(), Engine::Vec3(0.0f));
}

// Covers both gaps: a parent that has no rigidbody, and a model with no parent at all.
TEST_F(MonsterAnimationTest, APushWithoutABodyOrParentIsHarmless) {
  MonsterAnimation& receiver = Build(0.0f, false);
  EXPECT_TRUE(receiver.GetObject().SendMessage("AddForce", 10.0f));
  Engine::Object& loose = game.World().CreateObject("LooseModel");
  EXPECT_TRUE(loose.AddComponent<MonsterAnimation>().OnMessage("AddForce", 10.0f));
  Physics();
}

TEST_F(MonsterAnimationTest, TheSlideStartsAtTheForceBackwardAndSettlesWithinAnEighthOfASecond) {
  SlidingAnimation& receiver = Build<SlidingAnimation>();
  root->GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // the creature faces +x
  receiver.Slide(8.0f);
  Physics();
  EXPECT_NEAR(body->GetVelocity().x, -8.0f, 0.05f) << "eased from the full force";
  // Unlike the AddForce event, the slide has no upward part.
  EXPECT_NEAR(body->GetVelocity().y, 0.0f, 1e-5f);
  // The creature slides toward -x, so the sign is turned to compare plain speeds.
  float last = -body->GetVelocity().x;
  for (int step = 0; step < 6; ++step) {
    Physics();
    const float speed = -body->GetVelocity().x;
    EXPECT_LT(speed, last) << "slows down at step " << step;
    last = speed;
  }
  EXPECT_LT(last, 0.1f);
  EXPECT_GT(last, 0.0f) << "ends at its last value, not at rest";
  // A routine still running would set the body moving again within these three steps.
  body->SetVelocity(Engine::Vec3(0.0f));
  Physics(3);
  EXPECT_EQ(body->GetVelocity(), Engine::Vec3(0.0f)) << "the slide is over";
}

}  // namespace
}  // namespace Zavrin
