/*
 * Drives the minimap component in a bare world, without the game host, and checks where it puts
 * the camera below it. The fixture tests set a target or an option on the component, step the
 * world and then read the camera's world position and axes, so what they see is the result of a
 * whole frame. The last test takes the other way in: it parses template text and instantiates it
 * through a component registry, to check which fields are accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTemplates.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"
#include "game/Entity/MiniMap.h"
#include "support/ExpectNear.h"

namespace Zavrin {
namespace {

using namespace Engine;

using ::Testing::ExpectNear;

// The minimap camera entity as the game shows it: a root, a "MiniMap" child carrying the
// package's component, and the tagged camera below it.
struct MiniMapFixture : ::testing::Test {
  // The order of these members matters: each reference is initialised from the ones above it, so
  // the world comes first and a parent precedes its child. The world is also destroyed last.
  World world;
  Object& entity = world.CreateObject("MapCamera");
  Object& holder = world.CreateObject("MiniMap", &entity);
  Object& cameraObject = world.CreateObject("Camera", &holder);
  Camera& camera = cameraObject.AddComponent<Camera>();
  MiniMap& map = holder.AddComponent<MiniMap>();
  Object& player = world.CreateObject("Player");

  // The tag goes on after all members are built, so the map component is added while the camera is
  // still untagged.
  MiniMapFixture() { cameraObject.SetTag("MiniMapCamera"); }
};

TEST_F(MiniMapFixture, TheCameraFollowsTheTargetFromAboveLookingDown) {
  map.SetHeight(30.0f);
  map.SetTarget(&player);
  player.GetTransform().SetPosition({10, 2, -4});
  world.Step(0.02f);
  // The height counts from the target, not from the ground: 2 + 30 = 32. Further down the player
  // stands at 0 and the camera at 30.
  ExpectNear(cameraObject.GetTransform().GetPosition(), {10, 32, -4});
  ExpectNear(cameraObject.GetTransform().Forward(), {0, -1, 0});
  ExpectNear(cameraObject.GetTransform().Up(), {0, 0, 1});  // the map's top is north
  EXPECT_EQ(map.GetCamera(), &camera);
  EXPECT_EQ(world.FindWithTag("MiniMapCamera"), &cameraObject);

  player.GetTransform().SetPosition({-3, 0, 7});
  world.Step(0.02f);
  ExpectNear(cameraObject.GetTransform().GetPosition(), {-3, 30, 7});
}

TEST_F(MiniMapFixture, TheMapTurnsWithItsTargetOnlyWhenAskedTo) {
  map.SetTarget(&player);
  player.GetTransform().SetEulerAngles({0, 90, 0});
  // The player has made a quarter turn, so its forward is no longer north and the two settings
  // give different answers. This first step runs with the option untouched, which shows that it
  // starts switched off.
  world.Step(0.02f);
  ExpectNear(cameraObject.GetTransform().Up(), {0, 0, 1});
  map.SetRotateWithTarget(true);
  world.Step(0.02f);
  ExpectNear(cameraObject.GetTransform().Up(), player.GetTransform().Forward());
  ExpectNear(cameraObject.GetTransform().Forward(), {0, -1, 0});
}

TEST_F(MiniMapFixture, ADestroyedTargetIsForgottenAndTheCameraStays) {
  map.SetTarget(&player);
  player.GetTransform().SetPosition({5, 0, 5});
  world.Step(0.02f);
  world.Destroy(player);
  EXPECT_EQ(map.GetTarget(), nullptr);  // at once, though the object lives to the frame's end
  // The first step carries the player to the end of its last frame, the second runs with the
  // object gone. The camera must keep its last place in both, at the height of 50 that applies
  // when none is set.
  world.Step(0.02f);
  world.Step(0.02f);
  ExpectNear(cameraObject.GetTransform().GetPosition(), {5, 50, 5});
}

TEST_F(MiniMapFixture, RetargetingFollowsTheNewTarget) {
  Object& other = world.CreateObject("Other");
  other.GetTransform().SetPosition({7, 0, 7});
  map.SetTarget(&player);
  // The player is replaced before a step has run, so the first target must leave no trace in the
  // camera's position.
  map.SetTarget(&other);
  world.Step(0.02f);
  ExpectNear(cameraObject.GetTransform().GetPosition(), {7, 50, 7});
  // Null is a valid target and means that nobody is followed. The other object then moves to the
  // origin, and a map still following it would go to (0, 50, 0).
  map.SetTarget(nullptr);
  other.GetTransform().SetPosition({0, 0, 0});
  world.Step(0.02f);
  ExpectNear(cameraObject.GetTransform().GetPosition(), {7, 50, 7});
}

TEST_F(MiniMapFixture, WithoutACameraNothingMoves) {
  // From here on the fixture's camera and cameraObject refer to a destroyed object, so the rest of
  // the test reads the map alone. The target is kept even though there is nothing to move.
  world.DestroyImmediate(cameraObject);
  map.SetTarget(&player);
  world.Step(0.02f);
  EXPECT_EQ(map.GetCamera(), nullptr);
  EXPECT_EQ(map.GetTarget(), &player);
}

TEST(MiniMapTemplateTest, FieldsAreReadAndMistakesRefused) {
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  registry.Register("MiniMap", MiniMap::AddFromTemplate);
  struct Case {
    std::string text;
    bool ok;
  };
  // The second case misspells the height field and the third gives a negative height. Both must be
  // refused, not skipped or replaced by a default.
  const Case cases[] = {
      {R"({ "name": "M", "components": [ { "type": "MiniMap", "height": 25, "rotateWithTarget": true } ] })",
       true},
      {R"({ "name": "M", "components": [ { "type": "MiniMap", "heigth": 25 } ] })", false},
      {R"({ "name": "M", "components": [ { "type": "MiniMap", "height": -1 } ] })", false},
  };
  for (const Case& c : cases) {
    World world;
    const TemplateAsset::ParseResult parsed = TemplateAsset::Parse("Entities/MapCamera.template", c.text);
    // Even the mistaken texts must parse, since they are well formed. The refusal comes from
    // Instantiate, when the component reads its own fields, and shows as a null root.
    ASSERT_NE(parsed.asset, nullptr) << parsed.error;
    const InstantiateResult result = Instantiate(*parsed.asset, world, nullptr, registry, AssetLoader{});
    EXPECT_EQ(result.root != nullptr, c.ok) << c.text << "\n" << result.error;
    if (c.ok && result.root != nullptr) {
      const MiniMap* map = result.root->GetComponent<MiniMap>();
      ASSERT_NE(map, nullptr);
      // 25 differs from the height of 50 an unset map uses, so the value can only have come from
      // the template.
      EXPECT_EQ(map->GetHeight(), 25.0f);
      EXPECT_TRUE(map->GetRotateWithTarget());
    }
  }
}

}  // namespace
}  // namespace Zavrin
