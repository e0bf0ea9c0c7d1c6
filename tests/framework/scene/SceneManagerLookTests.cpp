/*
 * Checks how the settings of loaded scenes combine into the world's render settings. Each test
 * steps the world until a scene from the in-memory reader is loaded, then reads the live values
 * through the render system. The looks stack in load order: a later scene overrides just the keys
 * it gives, an unload brings back what lies beneath, and the defaults show where no loaded scene
 * sets a value. Warnings go to a log sink, where the tests count them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "framework/base/FrameworkSystem.h"
#include "framework/base/ModuleRegistry.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/MemoryAssetReader.h"
#include "framework/scene/SceneManager.h"
#include "framework/scene/SceneTestWorld.h"
#include "framework/scene/TemplateSceneBuilder.h"

namespace Framework {
namespace {

constexpr const char* Harbour = "Scenes/Harbour.scene";  // fog and ambient light
constexpr const char* Lamps = "Scenes/Lamps.scene";      // ambient light only
constexpr const char* Clear = "Scenes/Clear.scene";      // fog off
constexpr const char* Plain = "Scenes/Plain.scene";      // no settings

/// A world with a scene manager stepped by the framework, watching the world's render settings.
class SceneManagerLookTest : public ::testing::Test, protected Testing::SceneTestWorld {
 protected:
  SceneManagerLookTest() {
    // The music value is not part of the look. The first test loads this scene and expects no
    // warnings, so such a key has to pass without complaint.
    reader.Add(Harbour, R"({ "settings": { "music": 2, "ambientLight": "#336699",
      "fog": { "color": "#0b2a45", "density": 0.02 } }, "objects": [ { "name": "Quay" } ] })");
    reader.Add(Lamps, R"({ "settings": { "ambientLight": "#ffcc00" }, "objects": [] })");
    reader.Add(Clear, R"({ "settings": { "fog": false }, "objects": [] })");
    reader.Add(Plain, R"({ "objects": [] })");
    events->Subscribe(LoadSceneSuccessEventArgs::EventId, this, &SceneManagerLookTest::OnSuccess);
  }

  Engine::RenderSettings& Look() { return world.GetSystem<Engine::RenderSystem>().GetRenderSettings(); }
  // Stops on the step that finishes the load, which leaves the success event for the next step.
  // The limit of three steps suits scenes without dependencies. A failed ASSERT here returns from
  // Load alone, so the calling test carries on.
  void Load(const char* scene) {
    manager->LoadScene(scene);
    for (int i = 0; i < 3 && !manager->SceneIsLoaded(scene); ++i) world.Step(0.02f);
    ASSERT_TRUE(manager->SceneIsLoaded(scene)) << scene;
  }
  // Samples the fog when the event is delivered, not when the test looks, so the flag shows which
  // of the two came first.
  void OnSuccess(const void*, const GameEventArgs&) { fogAtSuccess = Look().fog; }

  TestLogSink sink;
  bool fogAtSuccess = false;
  const Engine::RenderSettings defaults;
};

// The tests compare these with exact equality, so the parsed colour must give the same floats:
// 0x33 is 51, and 51 / 255 is 0.2.
const Engine::Vec4 HarbourAmbient{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f};
const Engine::Vec4 LampsAmbient{1.0f, 0xcc / 255.0f, 0.0f, 1.0f};

TEST_F(SceneManagerLookTest, LoadingASceneWithFogSetsTheWorldsLookAndUnloadingRestoresTheDefaults) {
  Look().skybox = "Materials/Sky.material";
  Load(Harbour);
  EXPECT_TRUE(Look().fog);
  EXPECT_EQ(Look().fogMode, Engine::FogMode::Exponential);
  EXPECT_FLOAT_EQ(Look().fogDensity, 0.02f);
  EXPECT_NEAR(Look().fogColor.b, 0x45 / 255.0f, 1e-6f);
  EXPECT_EQ(Look().ambientLight, HarbourAmbient);
  EXPECT_EQ(Look().skybox, "Materials/Sky.material");
  world.Step(0.02f);
  EXPECT_TRUE(fogAtSuccess) << "the look is in place before the scene says it is loaded";

  manager->UnloadScene(Harbour);
  EXPECT_FALSE(Look().fog) << "gone with the scene, not a frame later";
  EXPECT_EQ(Look().fogMode, defaults.fogMode);
  EXPECT_FLOAT_EQ(Look().fogDensity, defaults.fogDensity);
  EXPECT_EQ(Look().fogColor, defaults.fogColor);
  EXPECT_EQ(Look().ambientLight, defaults.ambientLight);
  EXPECT_EQ(Look().skybox, "Materials/Sky.material") << "the skybox is the game's, not a scene's";
  EXPECT_EQ(sink.Count(LogLevel::Warning), 0u);
}

TEST_F(SceneManagerLookTest, LaterScenesOverrideWhatTheySetAndKeepTheRest) {
  Load(Harbour);
  Load(Lamps);
  EXPECT_TRUE(Look().fog) << "Lamps says nothing about fog";
  EXPECT_FLOAT_EQ(Look().fogDensity, 0.02f);
  EXPECT_EQ(Look().ambientLight, LampsAmbient);

  // An explicit false switches off the fog that Harbour set, whereas Lamps, by leaving the key
  // out, kept it.
  Load(Clear);
  EXPECT_FALSE(Look().fog);
  EXPECT_EQ(Look().ambientLight, LampsAmbient);

  manager->UnloadScene(Clear);
  manager->UnloadScene(Lamps);
  EXPECT_TRUE(Look().fog);
  EXPECT_EQ(Look().ambientLight, HarbourAmbient);

  // Plain stays loaded when Harbour goes, so the defaults have to return while a scene is still
  // there, not just when the last one leaves.
  Load(Plain);
  manager->UnloadScene(Harbour);
  EXPECT_FALSE(Look().fog) << "a scene without settings leaves the defaults";
  EXPECT_EQ(Look().ambientLight, defaults.ambientLight);
}

TEST_F(SceneManagerLookTest, BadValuesAreWarnedOnceNamingSceneAndKeyAndTheRestApplies) {
  // Values are rejected one by one: -1 leaves the density at its default, while the valid colour
  // beside it applies and the fog comes on.
  reader.Add("Scenes/Murky.scene", R"({ "settings": { "fog": { "color": "#1a2b3c", "density": -1 },
    "ambientLight": "dark" }, "objects": [] })");
  reader.Add("Scenes/Odd.scene", R"({ "settings": 7, "objects": [] })");
  Load("Scenes/Murky.scene");
  Load("Scenes/Odd.scene");
  EXPECT_TRUE(Look().fog);
  EXPECT_NEAR(Look().fogColor.g, 0x2b / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(Look().fogDensity, defaults.fogDensity);
  EXPECT_EQ(Look().ambientLight, defaults.ambientLight);

  // Each change of the loaded scenes lays every look again; that must not warn again.
  Load(Lamps);
  manager->UnloadScene(Lamps);
  world.Step(0.02f);
  // Two warnings come from Murky (density and ambient light) and one from Odd, whose settings
  // value is a number.
  EXPECT_EQ(sink.Count(LogLevel::Warning), 3u);
  EXPECT_TRUE(
      sink.Contains(LogLevel::Warning,
                    "Scene 'Scenes/Murky.scene' settings: fog.density: expected a number of 0 or more."));
  EXPECT_TRUE(sink.Contains(
      LogLevel::Warning,
      "Scene 'Scenes/Murky.scene' settings: ambientLight: expected a colour (\"#rrggbb\" or [r, g, b])."));
  EXPECT_TRUE(sink.Contains(LogLevel::Warning, "Scene 'Scenes/Odd.scene' settings: expected an object."));
}

}  // namespace
}  // namespace Framework
