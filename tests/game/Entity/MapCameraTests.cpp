// The minimap camera entity: the camera tagged for the markers, the texture the HUD shows,
// the follow from above, and leaving when a game ends.
#include <gtest/gtest.h>

#include <memory>

#include "CreatureTestWorld.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "framework/event/EventPool.h"
#include "game/Entity/MapCamera.h"
#include "game/Entity/MapCameraData.h"
#include "game/Entity/MiniMap.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/RestartGameEventArgs.h"

namespace Zavrin {
namespace {

class MapCameraTest : public ::testing::Test {
 protected:
  // Type id 4 is the row that CreatureTestWorld's Entity table maps to the MiniMapCamera template.
  // The step of zero length lets the entity manager finish the show without time passing; Logic
  // looks the entity up by its id, so it has to come after that step.
  MapCamera& Show() {
    auto data = std::make_shared<MapCameraData>(EntityExtension::GenerateSerialId(), 4);
    EntityExtension::ShowMapCamera(world.Entities(), data);
    world.game.Step(1, 0.0f);
    return world.Logic<MapCamera>(data->Id());
  }

  Testing::CreatureTestWorld world;
};

TEST_F(MapCameraTest, ItsMiniMapMovesACameraTaggedForTheMarkersThatDrawsTheMapIntoATexture) {
  MapCamera& map = Show();
  MiniMap* miniMap = map.GetMiniMap();
  ASSERT_NE(miniMap, nullptr);
  EXPECT_EQ(miniMap->GetObject().GetName(), "MiniMap");
  Engine::Camera* camera = map.GetMapCamera();
  ASSERT_NE(camera, nullptr);
  // Markers find the camera by this tag, so the lookup must give the very camera the map moves and
  // not just some tagged object.
  EXPECT_EQ(world.game.World().FindWithTag("MiniMapCamera"), &camera->GetObject());
  EXPECT_TRUE(camera->DrawsLayer(Engine::Layers::NameToLayer("Map")));
  EXPECT_TRUE(camera->DrawsLayer(Engine::Layers::NameToLayer("Building")));
  EXPECT_FALSE(camera->DrawsLayer(Engine::Layers::NameToLayer("UI")));
  const std::shared_ptr<Engine::RenderTexture> texture = map.MapTexture();
  ASSERT_NE(texture, nullptr);
  // The texture the map hands out and the one the camera draws into must be the same object, or
  // the HUD would show a picture nobody updates.
  EXPECT_EQ(texture, camera->GetTargetTexture());
  EXPECT_GT(texture->GetWidth(), 0);
  EXPECT_EQ(world.log.Count(Framework::LogLevel::Error), 0u) << world.Problems();
}

TEST_F(MapCameraTest, FollowsItsTargetFromAboveLookingDown) {
  MapCamera& map = Show();
  Testing::StandInPlayer& player = world.ShowPlayer({4.0f, 1.0f, -7.0f});
  map.GetMiniMap()->SetTarget(&player.GetObject());
  const Engine::Transform& camera = map.GetMapCamera()->GetObject().GetTransform();
  // The first place is where the player was shown, the second a long jump. One step has to be
  // enough for each, so a follow that eases toward its target would fail here.
  for (Engine::Vec3 at : {Engine::Vec3(4.0f, 1.0f, -7.0f), Engine::Vec3(-20.0f, 3.0f, 15.0f)}) {
    player.GetObject().GetTransform().SetPosition(at);
    world.game.Step();
    // No height is set here, so 50 is the height the shown map brings with it. It is added to the
    // target's own height: a player at (4, 1, -7) puts the camera at (4, 51, -7), the second place
    // at (-20, 53, 15).
    EXPECT_NEAR(Engine::Distance(camera.GetPosition(), at + Engine::Vec3(0.0f, 50.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(Engine::Distance(camera.Forward(), Engine::Vec3(0.0f, -1.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(camera.Up().z, 1.0f, 1e-4f) << "north up";
  }
}

// The first round ends with a game over, the second with a restart. Each round shows its own map
// camera and player, so the second also proves that a map can be shown and followed again after
// one has left.
TEST_F(MapCameraTest, LeavesWhenAGameEndsAndForgetsWhomItFollowed) {
  for (int end = 0; end < 2; ++end) {
    MapCamera& map = Show();
    Testing::StandInPlayer& player = world.ShowPlayer({0.0f, 0.0f, 0.0f});
    map.GetMiniMap()->SetTarget(&player.GetObject());
    Framework::EventPool& events = GameEntry::Event();
    if (end == 0) {
      events.FireNow(this, events.Acquire<GameOverEventArgs>());
    } else {
      events.FireNow(this, events.Acquire<RestartGameEventArgs>());
    }
    // The zero-length step lets the hide take effect. The map reference is still read afterwards,
    // so this relies on the hidden instance staying in memory once the entity manager no longer
    // lists it.
    world.game.Step(1, 0.0f);
    EXPECT_FALSE(world.Entities().HasEntity(map.Id()));
    EXPECT_EQ(map.GetMiniMap()->GetTarget(), nullptr);
    EXPECT_EQ(world.game.World().FindWithTag("MiniMapCamera"), nullptr) << "no camera left for markers";
  }
}

}  // namespace
}  // namespace Zavrin
