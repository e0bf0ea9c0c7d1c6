#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/Entity/BornPointUtility.h"
#include "game/Scene/OcclusionHelper.h"
#include "game/Scene/OcclusionItem.h"

namespace Zavrin {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// The creature's published place is shared by the whole program; every case puts it back.
struct PlayerAt {
  explicit PlayerAt(const Engine::Vec3& position) { BornPointUtility::SetPlayerPosition(position); }
  ~PlayerAt() { BornPointUtility::SetPlayerPosition(Engine::Vec3(0.0f)); }
};

// Horizontal distance against the view distance: the limit itself draws, a hair beyond does
// not, and neither the creature's height nor the block's changes the answer.
TEST(OcclusionItemTests, DrawsUpToTheViewDistanceOnTheGroundPlane) {
  struct Case {
    Engine::Vec3 player;
    Engine::Vec3 block;
    bool draws;
  };
  const Case cases[] = {
      {{0, 0, 0}, {80, 0, 0}, true},          // exactly at the limit
      {{0, 0, 0}, {80.01f, 0, 0}, false},     // a hair farther
      {{0, 0, 0}, {48, 0, -64}, true},        // the limit along a diagonal
      {{10, 0, 10}, {58, 0, -54.1f}, false},  // just past it
      {{0, 500, 0}, {30, 2, 0}, true},        // high above the block
      {{0, 0, 0}, {79, 300, 0}, true},        // a tall block's centre far above
      {{-100, 5, 0}, {0, 5, 0}, false},
  };
  for (const Case& c : cases) {
    PlayerAt player(c.player);
    Engine::World world;
    Engine::Object& block = world.CreateObject("Block");
    block.GetTransform().SetPosition(c.block);
    auto& renderer = block.AddComponent<Engine::MeshRenderer>();
    auto& item = block.AddComponent<OcclusionItem>();
    world.Step(Frame);
    EXPECT_EQ(renderer.IsEnabled(), c.draws) << "block at x " << c.block.x << " z " << c.block.z;
    EXPECT_EQ(item.GetTargetPos(), Engine::Vec3(c.player.x, c.block.y, c.player.z));
  }
}

// The answer follows the creature: a block hidden while it is away draws again when it returns,
// and a changed view distance counts from the next frame.
TEST(OcclusionItemTests, FollowsTheCreatureAndTheDistance) {
  PlayerAt player({0, 0, 0});
  Engine::World world;
  Engine::Object& block = world.CreateObject("Block");
  block.GetTransform().SetPosition({50, 0, 0});
  auto& renderer = block.AddComponent<Engine::MeshRenderer>();
  auto& item = block.AddComponent<OcclusionItem>();
  world.Step(Frame);
  EXPECT_TRUE(renderer.IsEnabled());
  BornPointUtility::SetPlayerPosition({-40, 0, 0});
  world.Step(Frame);
  EXPECT_FALSE(renderer.IsEnabled());
  item.SetMaxViewerbleDistance(90.0f);
  world.Step(Frame);
  EXPECT_TRUE(renderer.IsEnabled());
  BornPointUtility::SetPlayerPosition({0, 0, 0});
  item.SetMaxViewerbleDistance(49.0f);
  world.Step(Frame);
  EXPECT_FALSE(renderer.IsEnabled());
}

// A city root with four renderers: one on the root itself, one switched off, one that already
// has an item of its own and one destroyed before the set-up reaches it.
struct CityBed {
  CityBed() {
    root.AddComponent<Engine::MeshRenderer>();
    for (int i = 0; i < 3; ++i) {
      Engine::Object& block = world.CreateObject("Block", &root);
      block.AddComponent<Engine::MeshRenderer>();
      blocks[i] = &block;
    }
    blocks[1]->SetActive(false);
    own = &blocks[2]->AddComponent<OcclusionItem>();
    own->SetMaxViewerbleDistance(5.0f);
    Engine::Object& doomed = world.CreateObject("Doomed", &root);
    doomed.AddComponent<Engine::MeshRenderer>();
    helper.SetMaxViewerbleDistance(30.0f);
    world.Step(Frame);  // the helper starts and finds the renderers
    world.Destroy(doomed);
  }
  std::size_t Equipped() const {
    std::size_t count = 0;
    for (auto* item : root.GetComponentsInChildren<OcclusionItem>(true)) {
      if (item->GetMaxViewerbleDistance() == 30.0f) ++count;
    }
    return count;
  }
  PlayerAt player{{0, 0, 0}};
  Engine::World world;
  Engine::Object& root = world.CreateObject("OcclusionHelper");
  OcclusionHelper& helper = root.AddComponent<OcclusionHelper>();
  Engine::Object* blocks[3] = {};
  OcclusionItem* own = nullptr;
};

// One renderer per frame, inactive ones included: the first goes in as the helper starts, the
// next at the end of that frame, one more at the end of each frame after, and the set-up is over
// after as many frames as there are renderers. The destroyed one is passed over.
TEST(OcclusionHelperTests, EquipsOneRendererPerFrame) {
  CityBed bed;
  EXPECT_EQ(bed.helper.GetRendererCount(), 5u);
  const std::size_t expected[] = {2, 3, 4, 4, 4};  // after frames 1..5
  EXPECT_EQ(bed.Equipped(), expected[0]);
  for (std::size_t frame = 1; frame < std::size(expected); ++frame) {
    EXPECT_TRUE(bed.world.GetRoutines().RunningCount() == 1u) << "frame " << frame;
    bed.world.Step(Frame);
    EXPECT_EQ(bed.Equipped(), expected[frame]) << "frame " << frame + 1;
  }
  EXPECT_EQ(bed.world.GetRoutines().RunningCount(), 0u);
  EXPECT_NE(bed.blocks[1]->GetComponent<OcclusionItem>(), nullptr);
}

// A renderer with an item keeps that one item and only takes the helper's distance.
TEST(OcclusionHelperTests, KeepsAnItemThatIsThere) {
  CityBed bed;
  for (int frame = 0; frame < 6; ++frame) bed.world.Step(Frame);
  EXPECT_EQ(bed.blocks[2]->GetComponents<OcclusionItem>().size(), 1u);
  EXPECT_EQ(bed.blocks[2]->GetComponent<OcclusionItem>(), bed.own);
  EXPECT_FLOAT_EQ(bed.own->GetMaxViewerbleDistance(), 30.0f);
}

}  // namespace
}  // namespace Zavrin
