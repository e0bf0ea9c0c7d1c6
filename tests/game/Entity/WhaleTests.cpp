// The roaming whale of the play scene: its first move after six seconds or at a contact, high
// above the streets.
#include <gtest/gtest.h>

#include "CreatureTestWorld.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/Entity/Sperm_Whale.h"

namespace Zavrin {
namespace {

constexpr float Frame = 0.1f;

class WhaleTest : public ::testing::Test {
 protected:
  Sperm_Whale& Build(Engine::Vec3 position) {
    Engine::Object& object = world.game.World().CreateObject("Whale");
    object.GetTransform().SetPosition(position);
    object.AddComponent<Engine::SphereCollider>().SetRadius(2.0f);
    return object.AddComponent<Sperm_Whale>();
  }
  std::size_t Tweens(const Sperm_Whale& whale) {
    return world.game.World().GetTweens().CountFor(whale.GetObject().GetTransform());
  }

  Testing::CreatureTestWorld world;
};

TEST_F(WhaleTest, FirstMovesAfterSixSecondsTowardARandomPointTwelveHigh) {
  world.AddSpawnArea({0.0f, 0.0f, 0.0f}, 100.0f);
  Sperm_Whale& whale = Build({0.0f, 12.0f, -80.0f});
  world.game.Step(59, Frame);
  EXPECT_EQ(Tweens(whale), 0u);
  world.game.Step(2, Frame);
  ASSERT_EQ(Tweens(whale), 1u);
  EXPECT_NEAR(whale.PatrolTimer(), 0.1f, 0.02f);
  // Swimming forward (toward the area, which lies ahead) and level: the target is 12 high too.
  const Engine::Vec3 forward = whale.GetObject().GetTransform().Forward();
  EXPECT_GT(forward.z, 0.0f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
  world.game.Step(10, Frame);
  EXPECT_NEAR(whale.GetObject().GetTransform().GetPosition().y, 12.0f, 1e-4f);
  EXPECT_GT(whale.GetObject().GetTransform().GetPosition().z, -80.0f);
}

TEST_F(WhaleTest, ABuildingContactTurnsItAtOnceAndEveryFrameOfContactCostsSixSeconds) {
  Sperm_Whale& whale = Build({5.0f, 12.0f, 5.0f});
  Engine::Object& wall = world.game.World().CreateObject("Tower");
  wall.SetLayer(Engine::Layers::NameToLayer("Building"));
  wall.GetTransform().SetPosition({5.0f, 12.0f, 6.0f});
  wall.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vec3(2.0f));
  world.game.Step(1, Frame);
  EXPECT_NEAR(whale.PatrolTimer(), Frame - 6.0f, 1e-4f);
  EXPECT_GE(Tweens(whale), 1u);
  // Without spawn areas the target is the fallback point above the origin.
  const Engine::Vec3 forward = whale.GetObject().GetTransform().Forward();
  EXPECT_GT(glm::dot(forward, Engine::Normalized(Engine::Vec3(-5.0f, 0.0f, -5.0f))), 0.999f);
  world.game.Step(1, Frame);
  EXPECT_NEAR(whale.PatrolTimer(), 2.0f * Frame - 12.0f, 1e-3f);
}

}  // namespace
}  // namespace Zavrin
