#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "framework/datanode/DataNodeManager.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/EntityData.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/EntityTestWorld.h"
#include "game/Entity/NormalEntityLogic.h"
#include "game/Scene/CameraFollow.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

void ExpectNear(const Engine::Vec3& actual, const Engine::Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Behind along the heading on the ground plane, above by the height; a heading with a climb or
// a dive keeps the camera at the same distance behind, and a straight-up heading falls back.
TEST(CameraFollowTests, ThePlaceIsBehindTheHeadingAndAbove) {
  struct Case {
    Engine::Vec3 forward;
    Engine::Vec3 expected;  // for a target at (1, 2, 3), distance 4, height 5
  };
  const Case cases[] = {
      {{0, 0, 1}, {1, 7, -1}},
      {{1, 0, 0}, {-3, 7, 3}},
      {{0, 0.5f, -1}, {1, 7, 7}},
      {{0, 1, 0}, {1, 7, -1}},
  };
  for (const Case& c : cases) {
    ExpectNear(CameraFollow::PlaceBehind({1, 2, 3}, c.forward, 4.0f, 5.0f), c.expected);
  }
}

struct FollowBed {
  FollowBed() {
    camera.GetTransform().SetPosition({50, 50, 50});
    target.GetTransform().SetPosition({0, 3, 0});
    follow.SetDistance(8.0f);
    follow.SetHeight(4.0f);
    follow.SetLookHeight(1.0f);
  }
  ::Testing::GameTestHost game;
  Engine::Object& camera = game.World().CreateObject("Main Camera");
  Engine::Object& target = game.World().CreateObject("Creature");
  CameraFollow& follow = camera.AddComponent<CameraFollow>();
};

// The first frame puts the camera in place at once and looking at the creature; after a move it
// eases toward the new place (part of the way in one frame, there within a few seconds) instead
// of jumping.
TEST(CameraFollowTests, SnapsOnceThenEasesAfterTheCreature) {
  FollowBed bed;
  bed.follow.SetTarget(&bed.target);
  bed.game.Step();
  ExpectNear(bed.camera.GetTransform().GetPosition(), {0, 7, -8});
  const Engine::Vec3 look = glm::normalize(Engine::Vec3(0, 4, 0) - Engine::Vec3(0, 7, -8));
  ExpectNear(bed.camera.GetTransform().Forward(), look);

  bed.target.GetTransform().SetPosition({20, 3, 0});
  bed.game.Step();
  const float x = bed.camera.GetTransform().GetPosition().x;
  EXPECT_GT(x, 0.5f);
  EXPECT_LT(x, 5.0f);
  bed.game.Step(180);
  ExpectNear(bed.camera.GetTransform().GetPosition(), {20, 7, -8}, 0.01f);
}

// A building between the creature and the camera's place pulls the camera in, in front of the
// wall, so the creature stays in view; a trigger zone in the way does not.
TEST(CameraFollowTests, ABuildingInTheWayPullsTheCameraIn) {
  for (const bool trigger : {false, true}) {
    SCOPED_TRACE(trigger);
    FollowBed bed;
    Engine::Object& wall = bed.game.World().CreateObject("Building");
    wall.SetLayer(Engine::Layers::NameToLayer("Building"));
    wall.GetTransform().SetPosition({0, 5, -4});
    wall.GetTransform().SetLocalScale({10, 10, 1});  // its near face at z = -3.5
    wall.AddComponent<Engine::BoxCollider>().SetTrigger(trigger);
    bed.follow.SetTarget(&bed.target);
    bed.game.Step();
    const Engine::Vec3 place = bed.camera.GetTransform().GetPosition();
    if (trigger) {
      ExpectNear(place, {0, 7, -8});
    } else {
      // On the line from the look point (0, 4, 0) toward (0, 7, -8), short of the wall.
      EXPECT_GT(place.z, -3.5f);
      EXPECT_LT(place.z, -2.5f);
      EXPECT_NEAR(place.y - 4.0f, -(place.z) * 3.0f / 8.0f, 1e-3f);
    }
  }
}

Engine::Object& AddBuilding(FollowBed& bed, const Engine::Vec3& position, const Engine::Vec3& size) {
  Engine::Object& wall = bed.game.World().CreateObject("Building");
  wall.SetLayer(Engine::Layers::NameToLayer("Building"));
  wall.GetTransform().SetPosition(position);
  wall.GetTransform().SetLocalScale(size);
  wall.AddComponent<Engine::BoxCollider>();
  return wall;
}

float FromLookPoint(FollowBed& bed) {
  return glm::length(bed.camera.GetTransform().GetPosition() - Engine::Vec3(0, 4, 0));
}

// Swimming along a wall: the wall runs beside the line to the camera's place, not across it,
// but the camera there would look into it; it is pulled in too. Far enough aside it is not.
TEST(CameraFollowTests, AWallJustBesideTheLinePullsTheCameraIn) {
  const float full = glm::length(Engine::Vec3(0, 3, -8));
  for (const float aside : {0.45f, 3.0f}) {
    SCOPED_TRACE(aside);
    FollowBed bed;
    AddBuilding(bed, {aside, 5, -7}, {0.1f, 10, 6});  // from z = -10 to -4, beside x = 0
    bed.follow.SetTarget(&bed.target);
    bed.game.Step();
    if (aside < CameraFollow::ProbeRadius) {
      EXPECT_LT(FromLookPoint(bed), full - 1.0f);
    } else {
      EXPECT_NEAR(FromLookPoint(bed), full, 1e-3f);
    }
  }
}

// Once the way is clear again the camera glides back out over a second or so rather than
// jumping, so a wall's edge sliding in and out of the way does not make the view flicker.
TEST(CameraFollowTests, WithTheWayClearAgainTheCameraGlidesBackOut) {
  FollowBed bed;
  Engine::Object& wall = AddBuilding(bed, {0, 5, -4}, {10, 10, 1});
  bed.follow.SetTarget(&bed.target);
  bed.game.Step();
  const float pulledIn = FromLookPoint(bed);
  const float full = glm::length(Engine::Vec3(0, 3, -8));
  ASSERT_LT(pulledIn, full - 3.0f);

  wall.GetTransform().SetPosition({0, 5, 100});
  bed.game.Step();
  const float oneFrameLater = FromLookPoint(bed);
  EXPECT_GT(oneFrameLater, pulledIn);
  EXPECT_LT(oneFrameLater, pulledIn + 0.5f);
  bed.game.Step(180);
  ExpectNear(bed.camera.GetTransform().GetPosition(), {0, 7, -8}, 0.01f);
}

class FollowedThing final : public NormalEntityLogic {};

// Without a fixed target the camera follows the entity of "PlayerId" and takes the next game's
// creature when the id changes; before a creature is shown it stays where it is.
TEST(CameraFollowTests, FollowsThePlayerEntityOfTheDataNode) {
  Testing::EntityTestWorld world;
  world.WriteTemplate("Thing", R"({ "name": "Thing" })");
  world.Entities().RegisterLogic<FollowedThing>("FollowedThing");
  Engine::Object& camera = world.game.World().CreateObject("Main Camera");
  camera.GetTransform().SetPosition({50, 50, 50});
  auto& follow = camera.AddComponent<CameraFollow>();
  follow.SetDistance(8.0f);
  follow.SetHeight(4.0f);
  follow.SetSmoothing(0.0f);

  auto show = [&](const Engine::Vec3& at) {
    const int id = EntityExtension::GenerateSerialId();
    auto data = std::make_shared<EntityData>(id, 1);
    data->Position = at;
    EntityExtension::ShowEntity(world.Entities(), "FollowedThing", "Player", data);
    GameEntry::DataNode().SetData("PlayerId", id);
    return id;
  };
  show({10, 2, 10});
  ExpectNear(camera.GetTransform().GetPosition(), {50, 50, 50});  // asked for, not shown yet
  world.game.Step(3);
  ExpectNear(camera.GetTransform().GetPosition(), {10, 6, 2});
  show({-10, 2, -10});
  world.game.Step(3);
  ExpectNear(camera.GetTransform().GetPosition(), {-10, 6, -18});
}

// A target that goes away leaves the camera where it was, without a crash.
TEST(CameraFollowTests, AGoneTargetLeavesTheCameraWhereItIs) {
  FollowBed bed;
  bed.follow.SetTarget(&bed.target);
  bed.game.Step();
  bed.game.World().Destroy(bed.target);
  bed.game.Step(5);
  ExpectNear(bed.camera.GetTransform().GetPosition(), {0, 7, -8});
  EXPECT_EQ(bed.follow.GetTarget(), nullptr);
}

}  // namespace
}  // namespace Zavrin
