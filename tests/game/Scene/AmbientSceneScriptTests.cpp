#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "framework/log/Log.h"
#include "game/Scene/CamSlowMotionDelay.h"
#include "game/Scene/CamSlowMotionDelayUtility.h"
#include "game/Scene/HomeDoorAnimation.h"
#include "game/Scene/MainTextureOffset.h"
#include "game/Scene/ShaderSaver.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;

// Two objects drawn with one shared material, so a script that edits "its" material shows
// whether it kept to its own copy.
struct SharedMaterialBed {
  SharedMaterialBed() {
    shared->mainTexture = "Door0";
    self.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(shared);
    other.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(shared);
  }
  const Engine::Material& Own() const {
    return *self.GetComponent<Engine::MeshRenderer>()->GetSharedMaterial();
  }

  Engine::World world;
  std::shared_ptr<Engine::Material> shared = std::make_shared<Engine::Material>();
  Engine::Object& self = world.CreateObject("Self");
  Engine::Object& other = world.CreateObject("Other");
};

// Steps of a tenth of a second add up exactly, so every second step is one change.
TEST(HomeDoorAnimationTests, FlipsThroughTheTexturesStartingWithTheSecond) {
  SharedMaterialBed bed;
  auto& door = bed.self.AddComponent<HomeDoorAnimation>();
  door.SetTextures({"Door0", "Door1", "Door2"});
  const char* expected[] = {"Door1", "Door2", "Door0", "Door1", "Door2"};
  bed.world.Step(0.1f);
  EXPECT_EQ(bed.Own().mainTexture, "Door0");  // as the asset has it until the first change
  for (const char* texture : expected) {
    bed.world.Step(0.1f);
    EXPECT_EQ(bed.Own().mainTexture, texture);
    bed.world.Step(0.1f);
    EXPECT_EQ(bed.Own().mainTexture, texture) << "changed before 0.2 s";
  }
  EXPECT_EQ(bed.shared->mainTexture, "Door0");  // the other door keeps its picture
}

TEST(HomeDoorAnimationTests, ADoorWithoutTexturesStandsStill) {
  SharedMaterialBed bed;
  auto& door = bed.self.AddComponent<HomeDoorAnimation>();
  for (int i = 0; i < 10; ++i) bed.world.Step(0.1f);
  EXPECT_EQ(door.GetCurrentTextureIndex(), 0);
  EXPECT_EQ(bed.Own().mainTexture, "Door0");
}

// (0.1, 0.1) after a second of game time, nothing while game time stands still, and the other
// holder of the material sees none of it.
TEST(MainTextureOffsetTests, ScrollsItsOwnMaterialWithGameTime) {
  struct Case {
    float timeScale;
    Engine::Vec2 offset;
  };
  const Case cases[] = {{1.0f, {0.1f, 0.1f}}, {0.0f, {0.0f, 0.0f}}, {0.5f, {0.05f, 0.05f}}};
  for (const Case& c : cases) {
    SharedMaterialBed bed;
    auto& scroll = bed.self.AddComponent<MainTextureOffset>();
    bed.world.SetTimeScale(c.timeScale);
    for (int i = 0; i < 10; ++i) bed.world.Step(0.1f);
    ASSERT_NE(scroll.GetTarget(), nullptr);
    EXPECT_NEAR(scroll.GetTarget()->mainTextureOffset.x, c.offset.x, 1e-5f) << "time scale " << c.timeScale;
    EXPECT_NEAR(scroll.GetTarget()->mainTextureOffset.y, c.offset.y, 1e-5f) << "time scale " << c.timeScale;
    EXPECT_EQ(bed.shared->mainTextureOffset, Engine::Vec2(0.0f));
  }
}

TEST(MainTextureOffsetTests, AMissingMaterialScrollsNothing) {
  SharedMaterialBed bed;
  auto& scroll = bed.self.AddComponent<MainTextureOffset>();
  scroll.SetMaterialIndex(3);
  bed.world.Step(0.1f);
  EXPECT_EQ(scroll.GetTarget(), nullptr);
}

struct CameraBed {
  CameraBed() {
    camera.SetTag(std::string(Engine::Camera::MainCameraTag));
    camera.AddComponent<Engine::Camera>();
  }
  float Scale() const { return world.GetTime().timeScale; }
  Engine::World world;
  Engine::Object& camera = world.CreateObject("Main Camera");
  Framework::TestLogSink log;
};

// Two real seconds at 0.2, whatever game time does meanwhile; the camera gets the behaviour
// when it has none.
TEST(CamSlowMotionDelayTests, SlowsForRealSecondsThenRestores) {
  CameraBed bed;
  CamSlowMotionDelay* slow = CamSlowMotionDelayUtility::CamSlow(bed.world, 2.0f);
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(bed.camera.GetComponent<CamSlowMotionDelay>(), slow);
  EXPECT_FLOAT_EQ(bed.Scale(), 0.2f);
  for (int i = 0; i < 3; ++i) {
    bed.world.Step(0.5f);
    EXPECT_FLOAT_EQ(bed.Scale(), 0.2f) << "after " << (i + 1) * 0.5 << " real seconds";
  }
  bed.world.Step(0.5f);
  EXPECT_FLOAT_EQ(bed.Scale(), 1.0f);
  EXPECT_FALSE(slow->IsSlowing());
  EXPECT_NEAR(bed.world.GetTime().time, 0.4, 1e-6);  // 1.5 s at 0.2, then 0.5 s at 1
}

// A second call while slowed cancels the first and runs its own two seconds from then.
TEST(CamSlowMotionDelayTests, ANewStartCancelsTheRunningOne) {
  CameraBed bed;
  CamSlowMotionDelayUtility::CamSlow(bed.world, 2.0f);
  for (int i = 0; i < 3; ++i) bed.world.Step(0.5f);
  CamSlowMotionDelay* slow = CamSlowMotionDelayUtility::CamSlow(bed.world, 2.0f);
  EXPECT_EQ(bed.camera.GetComponents<CamSlowMotionDelay>().size(), 1u);
  EXPECT_EQ(bed.world.GetRoutines().RunningCount(), 1u);
  for (int i = 0; i < 3; ++i) {
    bed.world.Step(0.5f);
    EXPECT_FLOAT_EQ(bed.Scale(), 0.2f) << "the first slow motion ended the second";
  }
  bed.world.Step(0.5f);
  EXPECT_FLOAT_EQ(bed.Scale(), 1.0f);
  EXPECT_FALSE(slow->IsSlowing());
}

// A camera switched off mid slow motion takes its routine with it; the game must not stay slow.
TEST(CamSlowMotionDelayTests, ACameraGoneMidwayRestoresNormalSpeed) {
  CameraBed bed;
  CamSlowMotionDelayUtility::CamSlow(bed.world, 2.0f);
  bed.world.Step(0.5f);
  bed.camera.SetActive(false);
  EXPECT_FLOAT_EQ(bed.Scale(), 1.0f);
}

TEST(CamSlowMotionDelayTests, WithoutAMainCameraNothingSlows) {
  Engine::World world;
  Framework::TestLogSink log;
  EXPECT_EQ(CamSlowMotionDelayUtility::CamSlow(world, 2.0f), nullptr);
  EXPECT_FLOAT_EQ(world.GetTime().timeScale, 1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Slow motion: there is no main camera."));
}

// The scene's lightmaps, probes and mode replace whatever was there, and the count is logged
// as a warning; a world that is not playing keeps its lighting.
TEST(ShaderSaverTests, RestoresTheSceneLightingOnlyWhenPlaying) {
  for (const bool playing : {true, false}) {
    Engine::World world;
    Framework::TestLogSink log;
    world.GetApplication().SetPlaying(playing);
    auto& render = world.GetSystem<Engine::RenderSystem>();
    render.GetLightmapSettings().lightmaps = {{"Old", ""}};
    auto& saver = world.CreateObject("Lighting").AddComponent<ShaderSaver>();
    saver.lightmapDatas = {{"Lightmap-0_comp_light", "Lightmap-0_comp_dir"}, {"Lightmap-1_comp_light", ""}};
    saver.lightProbes = "CityProbes";
    saver.mode = Engine::LightmapsMode::CombinedDirectional;
    world.Step(1.0f / 60.0f);
    const Engine::LightmapSettings& applied = render.GetLightmapSettings();
    if (playing) {
      ASSERT_EQ(applied.lightmaps.size(), 2u);
      EXPECT_EQ(applied.lightmaps[0].lightmapDir, "Lightmap-0_comp_dir");
      EXPECT_EQ(applied.lightProbes, "CityProbes");
      EXPECT_EQ(applied.lightmapsMode, Engine::LightmapsMode::CombinedDirectional);
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "Lightmaps in the scene: 2"));
    } else {
      ASSERT_EQ(applied.lightmaps.size(), 1u);
      EXPECT_EQ(applied.lightmaps[0].lightmapColor, "Old");
      EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
  }
}

TEST(ShaderSaverTests, PairsFarAndNearToTheLongerList) {
  const auto paired = ShaderSaver::PairLightmaps({"far0", "far1", "far2"}, {"near0"});
  ASSERT_EQ(paired.size(), 3u);
  EXPECT_EQ(paired[0].lightmapColor, "far0");
  EXPECT_EQ(paired[0].lightmapDir, "near0");
  EXPECT_EQ(paired[2].lightmapColor, "far2");
  EXPECT_EQ(paired[2].lightmapDir, "");
  EXPECT_EQ(ShaderSaver::PairLightmaps({}, {"near0", "near1"})[1].lightmapColor, "");
}

}  // namespace
}  // namespace Zavrin
