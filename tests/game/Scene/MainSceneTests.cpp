#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/log/Log.h"
#include "framework/scene/SceneManager.h"
#include "game/Base/Constant.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/BornPointUtility.h"
#include "game/Entity/FastFoodItem_InScene.h"
#include "game/Entity/HomeEntry.h"
#include "game/Entity/Player.h"
#include "game/Entity/PreyRoaming.h"
#include "game/Entity/Sperm_Whale.h"
#include "game/Scene/CamSlowMotionDelay.h"
#include "game/Scene/CameraFollow.h"
#include "game/Scene/HomeDoorAnimation.h"
#include "game/Scene/MainTextureOffset.h"
#include "game/Scene/OcclusionHelper.h"
#include "game/Scene/OcclusionItem.h"
#include "game/Sound/UnderWaterSound.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;

constexpr const char* MainScene = "Assets/GameMain/Scenes/Main.scene";

// The shipped play scene, loaded as the scene change loads it.
struct MainSceneBed {
  MainSceneBed() {
    GameEntry::Scene().LoadScene(MainScene);
    for (int i = 0; i < 30 && !GameEntry::Scene().SceneIsLoaded(MainScene); ++i) game.Step();
  }
  /// The solid blocks standing on the ground. The ground slab and the room's floor are on the
  /// building layer too (creatures and items stand on them), but nothing must stand clear of them.
  std::vector<Engine::BoxCollider*> Buildings() const {
    std::vector<Engine::BoxCollider*> found;
    for (auto* box : game.World().FindComponents<Engine::BoxCollider>()) {
      const std::string& name = box->GetObject().GetName();
      if (name == "Ground" || name == "Floor") continue;
      if (box->GetObject().GetLayer() == Constant::Layer::BuildingLayer && !box->IsTrigger())
        found.push_back(box);
    }
    return found;
  }
  std::vector<Engine::Collider*> Doors() const {
    std::vector<Engine::Collider*> found;
    for (auto* door : game.World().FindComponents<HomeEntry>()) {
      found.push_back(door->GetObject().GetComponent<Engine::Collider>());
    }
    return found;
  }

  Framework::TestLogSink log;
  mutable ::Testing::GameTestHost game;
};

TEST(MainSceneTests, LoadsWithEveryPartItNeeds) {
  MainSceneBed bed;
  ASSERT_TRUE(GameEntry::Scene().SceneIsLoaded(MainScene));
  EXPECT_EQ(bed.log.Count(LogLevel::Error), 0u);
  // The one warning is the scene's lightmap count, written as a warning on purpose.
  EXPECT_EQ(bed.log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(bed.log.Contains(LogLevel::Warning, "Lightmaps in the scene: 0"));
  Engine::World& world = bed.game.World();

  EXPECT_GE(world.FindAllWithTag("BornPoint").size(), 6u);
  EXPECT_EQ(world.FindAllWithTag(Constant::Tag::HomePoint).size(), 9u);
  EXPECT_EQ(world.FindComponents<HomeEntry>().size(), 2u);
  EXPECT_EQ(world.FindComponents<FastFoodItem_InScene>().size(), 12u);
  EXPECT_EQ(world.FindComponents<Sperm_Whale>().size(), 1u);
  EXPECT_EQ(world.FindComponents<UnderWaterSound>().size(), 1u);
  EXPECT_NE(world.FindComponents<UnderWaterSound>()[0]->GetObject().GetComponent<Engine::AudioSource>(),
            nullptr);

  Engine::Object* camera = world.FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  const auto* view = camera->GetComponent<Engine::Camera>();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(camera->GetComponent<CameraFollow>(), nullptr);
  // The minimap's markers are for the minimap camera only; the world is drawn.
  EXPECT_EQ(view->GetCullingMask() & Engine::Layers::GetMask({"Map"}), 0u);
  const std::uint32_t drawn =
      Engine::Layers::GetMask({"Default", "Building", "Player", "Monster", "CollectionItem"});
  EXPECT_EQ(view->GetCullingMask() & drawn, drawn);

  Engine::Object* occlusion = world.Find("OcclusionHelper");
  ASSERT_NE(occlusion, nullptr);
  EXPECT_EQ(occlusion->GetTransform().GetParent(), nullptr);
  EXPECT_GE(occlusion->GetTransform().GetChildCount(), 16u);
  for (Engine::Transform* child : occlusion->GetTransform().GetChildren()) {
    EXPECT_EQ(child->GetObject().GetLayer(), Constant::Layer::BuildingLayer) << child->GetObject().GetName();
    EXPECT_NE(child->GetObject().GetComponent<Engine::BoxCollider>(), nullptr)
        << child->GetObject().GetName();
  }
}

// Creatures, items and food lie in the streets, never inside a building, and the creature's
// start point is free.
TEST(MainSceneTests, SpawnAreasAndTheStartPointAreClearOfBuildings) {
  MainSceneBed bed;
  const auto buildings = bed.Buildings();
  ASSERT_FALSE(buildings.empty());
  for (Engine::Object* area : bed.game.World().FindAllWithTag("BornPoint")) {
    const Engine::Vec3 c = area->GetTransform().GetPosition();
    const Engine::Vec3 half = area->GetTransform().GetLocalScale() * 0.5f;
    const Engine::Aabb footprint{{c.x - half.x, 0.0f, c.z - half.z}, {c.x + half.x, 12.0f, c.z + half.z}};
    for (Engine::BoxCollider* building : buildings) {
      EXPECT_FALSE(footprint.Overlaps(building->GetBounds()))
          << area->GetName() << " overlaps " << building->GetObject().GetName();
    }
  }
  const Engine::Aabb start = Engine::Aabb{{0, 2.8f, 0}, {0, 2.8f, 0}}.Expanded(1.0f);
  for (Engine::BoxCollider* building : buildings) EXPECT_FALSE(start.Overlaps(building->GetBounds()));
  // The scene's food lies where the creature can reach it.
  for (FastFoodItem_InScene* food : bed.game.World().FindComponents<FastFoodItem_InScene>()) {
    const Engine::Collider* zone = food->GetObject().GetComponent<Engine::Collider>();
    ASSERT_NE(zone, nullptr) << food->GetObject().GetName();
    EXPECT_TRUE(zone->IsTrigger());
    EXPECT_LT(food->GetObject().GetTransform().GetPosition().y, Player::OutsideCeiling);
    for (Engine::BoxCollider* building : buildings) {
      EXPECT_FALSE(zone->GetBounds().Overlaps(building->GetBounds())) << food->GetObject().GetName();
    }
  }
}

// Prey swims at street height (spawn points at height 0) and takes a new course whenever it
// touches an obstacle; over a bare street it must touch none, or it would turn every frame.
TEST(MainSceneTests, PreyOverABareStreetTouchesNoObstacle) {
  MainSceneBed bed;
  const auto areas = bed.game.World().FindAllWithTag("BornPoint");
  ASSERT_FALSE(areas.empty());
  for (int id = 14001; id <= 14006; ++id) {
    const std::string asset = "Assets/GameMain/Entities/Prey" + std::to_string(id) + ".template";
    auto built = bed.game.Host().Templates().Instantiate(asset, bed.game.World(), nullptr,
                                                         bed.game.Host().Components());
    ASSERT_TRUE(built.Ok()) << built.error;
    for (Engine::Object* area : areas) {
      const Engine::Vec3 c = area->GetTransform().GetPosition();
      built.root->GetTransform().SetPosition({c.x, 0.0f, c.z});
      EXPECT_FALSE(PreyRoaming::TouchesObstacle(bed.game.World().GetSystem<Engine::PhysicsWorld>(),
                                                *built.root,
                                                built.root->GetComponent<Engine::SphereCollider>()))
          << asset << " over " << area->GetName();
    }
    bed.game.World().Destroy(*built.root);
  }
}

// The door in the city leads above the outside flying ceiling into the room (and hides the home
// pointer); the door in the room leads back below it. Nobody lands inside a door or a wall, and
// the nine home points lie inside the room's walls.
TEST(MainSceneTests, TheDoorsLeadIntoAndOutOfTheClosedHomeRoom) {
  MainSceneBed bed;
  const auto doors = bed.game.World().FindComponents<HomeEntry>();
  ASSERT_EQ(doors.size(), 2u);
  const HomeEntry* in = doors[0]->IsHideHomeIcon() ? doors[0] : doors[1];
  const HomeEntry* out = in == doors[0] ? doors[1] : doors[0];
  ASSERT_TRUE(in->IsHideHomeIcon());
  ASSERT_FALSE(out->IsHideHomeIcon());
  EXPECT_TRUE(in->GetObject().CompareTag("HomeEntry"));  // the HUD's home pointer aims at it
  EXPECT_GT(in->ToPoint().y, Player::OutsideCeiling);
  EXPECT_LT(in->ToPoint().y, Player::HomeRoomCeiling);
  EXPECT_LE(out->ToPoint().y, Player::OutsideCeiling);
  EXPECT_LT(in->GetObject().GetTransform().GetPosition().y, Player::OutsideCeiling);  // reachable outside

  for (const HomeEntry* door : doors) {
    const Engine::Collider* trigger = door->GetObject().GetComponent<Engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    const Engine::Aabb landing = Engine::Aabb{door->ToPoint(), door->ToPoint()}.Expanded(0.7f);
    for (const Engine::Collider* other : bed.Doors()) EXPECT_FALSE(landing.Overlaps(other->GetBounds()));
    for (const Engine::BoxCollider* wall : bed.Buildings()) EXPECT_FALSE(landing.Overlaps(wall->GetBounds()));
  }

  // The room: the building boxes around the arrival point bound it on all four sides.
  const Engine::Vec3 arrival = in->ToPoint();
  for (Engine::Object* point : bed.game.World().FindAllWithTag(Constant::Tag::HomePoint)) {
    const Engine::Vec3 p = point->GetTransform().GetPosition();
    EXPECT_NEAR(p.y, arrival.y, 3.0f) << point->GetName();
    EXPECT_LT(glm::distance(Engine::Vec3(p.x, 0, p.z), Engine::Vec3(arrival.x, 0, arrival.z)), 30.0f);
  }
  int sides = 0;
  for (const Engine::Vec3 direction : {Engine::Vec3(1, 0, 0), Engine::Vec3(-1, 0, 0), Engine::Vec3(0, 0, 1),
                                       Engine::Vec3(0, 0, -1), Engine::Vec3(0, 1, 0)}) {
    bool blocked = false;
    for (float step = 1.0f; step < 40.0f && !blocked; step += 0.5f) {
      const Engine::Vec3 probe = arrival + direction * step;
      for (const Engine::BoxCollider* wall : bed.Buildings())
        blocked = blocked || wall->GetBounds().Contains(probe);
    }
    sides += blocked ? 1 : 0;
  }
  EXPECT_EQ(sides, 5) << "the room is open on some side";
}

// The scene scripts of the play scene: every block of the city gets its occlusion item within as
// many frames as there are blocks and hides from a far corner, both doors flip through pictures
// that exist, the water scrolls and the camera can slow the game.
TEST(MainSceneTests, TheSceneScriptsAreSetUp) {
  MainSceneBed bed;
  Engine::World& world = bed.game.World();
  Engine::Object* city = world.Find("OcclusionHelper");
  ASSERT_NE(city, nullptr);
  const auto* helper = city->GetComponent<OcclusionHelper>();
  ASSERT_NE(helper, nullptr);
  const auto blocks = city->GetComponentsInChildren<Engine::MeshRenderer>(true);
  for (std::size_t i = 0; i <= blocks.size(); ++i) bed.game.Step();
  EXPECT_EQ(helper->GetRendererCount(), blocks.size());
  for (Engine::MeshRenderer* block : blocks) {
    const auto* item = block->GetObject().GetComponent<OcclusionItem>();
    ASSERT_NE(item, nullptr) << block->GetObject().GetName();
    EXPECT_FLOAT_EQ(item->GetMaxViewerbleDistance(), helper->GetMaxViewerbleDistance());
  }
  const auto drawn = [&] {
    return std::count_if(blocks.begin(), blocks.end(), [](auto* block) { return block->IsEnabled(); });
  };
  BornPointUtility::SetPlayerPosition({0, 20, 0});  // the middle of the city sees all of it
  bed.game.Step();
  EXPECT_EQ(drawn(), static_cast<std::ptrdiff_t>(blocks.size()));
  BornPointUtility::SetPlayerPosition({-64, 3, -64});  // a corner leaves the far blocks out
  bed.game.Step();
  EXPECT_GT(drawn(), 0);
  EXPECT_LT(drawn(), static_cast<std::ptrdiff_t>(blocks.size()));
  BornPointUtility::SetPlayerPosition({0, 0, 0});

  const auto doors = world.FindComponents<HomeDoorAnimation>();
  EXPECT_EQ(doors.size(), 2u);
  for (const HomeDoorAnimation* door : doors) {
    EXPECT_GE(door->GetTextures().size(), 3u);
    for (const std::string& texture : door->GetTextures()) {
      EXPECT_TRUE(
          std::filesystem::exists(std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets" / (texture + ".png")))
          << texture;
    }
    EXPECT_NE(door->GetCurrentTextureIndex(), 0) << "the door has not flipped";
  }

  Engine::Object* water = world.Find("WaterSurface");
  ASSERT_NE(water, nullptr);
  const auto* scroll = water->GetComponent<MainTextureOffset>();
  ASSERT_NE(scroll, nullptr);
  ASSERT_NE(scroll->GetTarget(), nullptr);
  EXPECT_TRUE(scroll->GetTarget()->IsTransparent());
  EXPECT_GT(scroll->GetTarget()->mainTextureOffset.x, 0.0f);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets" /
                                      (scroll->GetTarget()->mainTexture + ".png")));

  Engine::Object* camera = world.FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<CamSlowMotionDelay>(), nullptr);
}

}  // namespace
}  // namespace Zavrin
