// The minimap marker of a monster: pulled to the rim of the camera's range when its monster
// is far, back on the monster when it comes near.
#include <gtest/gtest.h>

#include "CreatureTestWorld.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Entity/MonsterMap.h"

namespace Zavrin {
namespace {

class MonsterMapTest : public ::testing::Test {
 protected:
  /// An owner at `position` with a marker child; the marker keeps to 30 like a shown monster's.
  MonsterMap& Build(Engine::Vec3 position, Engine::Vec3 markerEuler = Engine::Vec3(0.0f)) {
    owner = &world.game.World().CreateObject("Monster");
    owner->GetTransform().SetPosition(position);
    Engine::Object& marker = world.game.World().CreateObject("MonsterMap", owner);
    // The tilt is in place before the component exists, so it belongs to the resting pose that
    // Reset has to bring back.
    marker.GetTransform().SetLocalEulerAngles(markerEuler);
    MonsterMap& map = marker.AddComponent<MonsterMap>();
    map.SetMaxDistance(30.0f);
    return map;
  }
  // A bare object is enough: no camera component is added, so the marker has just the tag and the
  // position to go by.
  Engine::Object& Camera(Engine::Vec3 position) {
    Engine::Object& camera = world.game.World().CreateObject("MapCam");
    camera.SetTag("MiniMapCamera");
    camera.GetTransform().SetPosition(position);
    return camera;
  }
  static Engine::Transform& Of(MonsterMap& map) { return map.GetObject().GetTransform(); }

  Testing::CreatureTestWorld world;
  // Set by Build and null before it. The world owns the object, so the pointer must not be used
  // once a test has destroyed the owner.
  Engine::Object* owner = nullptr;
};

TEST_F(MonsterMapTest, AFreshMarkerKeepsToAFifthOfSixtyUntilTheMonsterSetsThirty) {
  Engine::Object& o = world.game.World().CreateObject("Monster");
  MonsterMap& map = world.game.World().CreateObject("MonsterMap", &o).AddComponent<MonsterMap>();
  // 60 / 5 = 12, the range before anyone calls SetMaxDistance. Build replaces it with 30, so the
  // other tests don't depend on it.
  EXPECT_FLOAT_EQ(map.MaxDistance(), 12.0f);
  EXPECT_EQ(map.Owner(), &o.GetTransform());
}

TEST_F(MonsterMapTest, AFarMonstersMarkerSitsOnTheRimTowardItAndComesBackTheFrameItIsNear) {
  Camera({0.0f, 0.0f, 0.0f});
  MonsterMap& map = Build({0.0f, 0.0f, 31.0f});
  world.game.Step();
  // The monster is 31 away and the range is 30, so one unit too many is enough to detach the
  // marker and hold it at z = 30.
  EXPECT_EQ(Of(map).GetParent(), nullptr) << "detached to the scene root";
  EXPECT_NEAR(Engine::Distance(Of(map).GetPosition(), {0.0f, 0.0f, 30.0f}), 0.0f, 1e-4f);

  // Diagonal, and with the marker at its own height.
  owner->GetTransform().SetPosition({40.0f, 0.0f, 30.0f});
  Of(map).SetPosition({0.0f, 3.0f, 30.0f});
  world.game.Step();
  // The monster's offset (40, 30) is 50 long, so it is scaled by 30 / 50 = 0.6 to (24, 18). The
  // height of 3 is the marker's own and survives the pull, while the monster's height of 0 is not
  // taken over.
  EXPECT_NEAR(Engine::Distance(Of(map).GetPosition(), {24.0f, 3.0f, 18.0f}), 0.0f, 1e-4f);

  // At 29 the monster is inside the range again. The marker must become its child and drop the
  // offset left from the rim, which the zero local position checks.
  owner->GetTransform().SetPosition({0.0f, 0.0f, 29.0f});
  world.game.Step();
  EXPECT_EQ(Of(map).GetParent(), &owner->GetTransform());
  EXPECT_EQ(Of(map).GetLocalPosition(), Engine::Vec3(0.0f));
  EXPECT_EQ(Of(map).GetPosition(), Engine::Vec3(0.0f, 0.0f, 29.0f));
}

// The minimap camera hangs high above the creature; a monster's range is its distance on the map.
TEST_F(MonsterMapTest, TheRangeIsMeasuredAcrossTheGroundNotThroughTheCamerasHeight) {
  Camera({5.0f, 50.0f, 0.0f});
  MonsterMap& map = Build({5.0f, 0.0f, 20.0f});
  world.game.Step();
  // Through the air the distance would be the root of 20² + 50², about 54, and the marker would
  // wrongly be sent to the rim.
  EXPECT_EQ(Of(map).GetParent(), &owner->GetTransform()) << "20 units away on the map: on its monster";

  owner->GetTransform().SetPosition({5.0f, 0.0f, 40.0f});
  world.game.Step();
  EXPECT_EQ(Of(map).GetParent(), nullptr);
  EXPECT_NEAR(Engine::Distance(Of(map).GetPosition(), {5.0f, 0.0f, 30.0f}), 0.0f, 1e-4f) << "on the rim";
}

TEST_F(MonsterMapTest, WithoutACameraTheMarkerNeverLeavesItsMonster) {
  MonsterMap& map = Build({0.0f, 0.0f, 500.0f});
  // The monster is far beyond any range here, but without a camera there is nothing to measure
  // from. Many frames pass so that repeated searches that find nothing are covered too.
  world.game.Step(40);
  EXPECT_EQ(Of(map).GetParent(), &owner->GetTransform());
  EXPECT_EQ(Of(map).GetPosition(), Engine::Vec3(0.0f, 0.0f, 500.0f));
}

TEST_F(MonsterMapTest, ACameraThatComesLaterIsFoundAndOneThatGoesLeavesTheMarkerOnItsMonster) {
  MonsterMap& map = Build({0.0f, 0.0f, 100.0f});
  // Two frames go by without a camera, so a component that searched just once at the start would
  // miss the one added next.
  world.game.Step(2);
  Engine::Object& camera = Camera({0.0f, 0.0f, 0.0f});
  // The component may let up to CameraSearchFrames pass between searches; the extra frame leaves
  // room for the pull itself.
  world.game.Step(MonsterMap::CameraSearchFrames + 1);
  EXPECT_EQ(Of(map).GetParent(), nullptr) << "the camera shown after the monster is found";
  // Switching the camera off counts as losing it, and the marker has to be back after a single
  // step, without waiting for another search.
  camera.SetActive(false);
  world.game.Step();
  EXPECT_EQ(Of(map).GetParent(), &owner->GetTransform());
}

TEST_F(MonsterMapTest, ResetPutsTheMarkerBackAsItSatAndAnOrphanedMarkerGoes) {
  Camera({0.0f, 0.0f, 0.0f});
  MonsterMap& map = Build({0.0f, 0.0f, 50.0f}, {90.0f, 0.0f, 0.0f});
  // The owner turns after the marker was placed, so restoring the marker's old world rotation
  // would be wrong. With its local tilt of 90 degrees about x restored, the marker's up lies along
  // the owner's new forward.
  owner->GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
  world.game.Step();
  ASSERT_EQ(Of(map).GetParent(), nullptr);
  // Reset works at once: the parent is checked without a step in between.
  map.Reset();
  EXPECT_EQ(Of(map).GetParent(), &owner->GetTransform());
  EXPECT_NEAR(Engine::Angle(Of(map).Up(), owner->GetTransform().Forward()), 0.0f, 0.05f)
      << "lies on its monster as it did, whatever the monster turned meanwhile";

  world.game.Step();
  ASSERT_EQ(Of(map).GetParent(), nullptr) << "pulled to the rim again";
  // The marker is detached now, so destroying the owner does not take it along as a child; it has
  // to notice the loss and go by itself. The ObjectRef can still be asked once the object is gone,
  // which the map reference cannot.
  const Engine::ObjectRef marker(&map.GetObject());
  world.game.World().Destroy(*owner);
  world.game.Step(2);
  EXPECT_FALSE(marker.IsAlive()) << "a marker whose monster has gone leaves the minimap";
}

}  // namespace
}  // namespace Zavrin
