/*
 * Builds a one-object template from JSON text and checks what the instantiated scene scripts hold:
 * the values given, their defaults, or a refusal with an error. Each test passes a fragment of
 * component entries to Build, which completes the asset, parses it and instantiates it in the
 * host's world with the host's component registry. Build itself expects the parse to succeed,
 * while problems with a component's fields come back in the result. The tests must therefore check
 * Ok before they read components from the result's root.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"
#include "game/Scene/CamSlowMotionDelay.h"
#include "game/Scene/HomeDoorAnimation.h"
#include "game/Scene/MainTextureOffset.h"
#include "game/Scene/OcclusionHelper.h"
#include "game/Scene/ParticleScaler.h"
#include "game/Scene/ShaderSaver.h"
#include "game/Scene/WeaponPoint.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

// The host is a member, so each test gets a new world, and the objects it builds stay valid until
// the test body has ended.
class SceneScriptTemplateTest : public ::testing::Test {
 protected:
  Engine::InstantiateResult Build(const std::string& components) {
    // The fragment follows a MeshRenderer entry and its comma, so it needs at least one component
    // object and no comma at its end. An empty fragment would leave a trailing comma, which JSON
    // does not allow.
    const std::string json =
        R"({ "name": "Thing", "components": [ { "type": "MeshRenderer" }, )" + components + "] }";
    const auto parsed = Engine::TemplateAsset::Parse("Thing.template", json);
    // ASSERT_TRUE cannot stand here, because it returns nothing and this function must return a
    // result. The failure is recorded, and the early return keeps the missing asset from being
    // dereferenced.
    EXPECT_TRUE(parsed.asset) << json;
    if (!parsed.asset) return {};
    // Finds no text for whatever path it is asked for, so names such as the textures A and B have
    // no file behind them and are compared as plain strings.
    const Engine::AssetLoader none = [](std::string_view, std::string*) {
      return std::optional<std::string>{};
    };
    return Engine::Instantiate(*parsed.asset, game.World(), nullptr, game.Host().Components(), none);
  }

  ::Testing::GameTestHost game;
};

TEST_F(SceneScriptTemplateTest, ReadsTheFieldsOfEveryScript) {
  const Engine::InstantiateResult built = Build(R"(
    { "type": "OcclusionHelper", "maxViewerbleDistance": 64 },
    { "type": "HomeDoorAnimation", "textures": ["A", "B"], "changeTextureCd": 0.5 },
    { "type": "MainTextureOffset", "moveSpeed": 0.25 },
    { "type": "CamSlowMotionDelay", "slowMotionTimeScale": 0.5 },
    { "type": "ShaderSaver", "mode": "CombinedDirectional", "lightProbes": "P",
      "lightmapDatas": [ { "lightmapColor": "C0", "lightmapDir": "D0" } ] },
    { "type": "ParticleScaler", "particleScale": 2, "alsoScaleGameobject": false },
    { "type": "WeaponPoint" })");
  ASSERT_TRUE(built.Ok()) << built.error;
  const Engine::Object& thing = *built.root;
  EXPECT_FLOAT_EQ(thing.GetComponent<OcclusionHelper>()->GetMaxViewerbleDistance(), 64.0f);
  EXPECT_EQ(thing.GetComponent<HomeDoorAnimation>()->GetTextures(), (std::vector<std::string>{"A", "B"}));
  EXPECT_FLOAT_EQ(thing.GetComponent<HomeDoorAnimation>()->GetChangeTextureCd(), 0.5f);
  EXPECT_FLOAT_EQ(thing.GetComponent<MainTextureOffset>()->GetMoveSpeed(), 0.25f);
  EXPECT_FLOAT_EQ(thing.GetComponent<CamSlowMotionDelay>()->GetSlowMotionTimeScale(), 0.5f);
  const ShaderSaver& saver = *thing.GetComponent<ShaderSaver>();
  EXPECT_EQ(saver.mode, Engine::LightmapsMode::CombinedDirectional);
  // The size is asserted because the next line indexes the first entry.
  ASSERT_EQ(saver.lightmapDatas.size(), 1u);
  EXPECT_EQ(saver.lightmapDatas[0].lightmapDir, "D0");
  const ParticleScaler& scaler = *thing.GetComponent<ParticleScaler>();
  EXPECT_FLOAT_EQ(scaler.particleScale, 2.0f);
  EXPECT_FALSE(scaler.alsoScaleGameobject);
  // The entry sets no field, so its presence on the object is all there is to check.
  EXPECT_NE(thing.GetComponent<WeaponPoint>(), nullptr);
}

// Defaults when the asset sets nothing.
TEST_F(SceneScriptTemplateTest, FieldsLeftOutTakeTheirDefaults) {
  const Engine::InstantiateResult built = Build(R"(
    { "type": "OcclusionHelper" }, { "type": "HomeDoorAnimation" }, { "type": "MainTextureOffset" },
    { "type": "CamSlowMotionDelay" }, { "type": "ParticleScaler" })");
  ASSERT_TRUE(built.Ok()) << built.error;
  const Engine::Object& thing = *built.root;
  EXPECT_FLOAT_EQ(thing.GetComponent<OcclusionHelper>()->GetMaxViewerbleDistance(), 80.0f);
  EXPECT_FLOAT_EQ(thing.GetComponent<HomeDoorAnimation>()->GetChangeTextureCd(), 0.2f);
  EXPECT_FLOAT_EQ(thing.GetComponent<MainTextureOffset>()->GetMoveSpeed(), 0.1f);
  EXPECT_FLOAT_EQ(thing.GetComponent<CamSlowMotionDelay>()->GetSlowMotionTimeScale(), 0.2f);
  EXPECT_FLOAT_EQ(thing.GetComponent<ParticleScaler>()->particleScale, 1.0f);
  EXPECT_TRUE(thing.GetComponent<ParticleScaler>()->alsoScaleGameobject);
}

// Misspelt or impossible values fail the asset with a message naming the field.
TEST_F(SceneScriptTemplateTest, RefusesBadFields) {
  struct Case {
    const char* component;
    const char* named;  // part of the message
  };
  // The rows cover unknown keys, numbers out of range, an unknown mode name and a value of the
  // wrong JSON type. Two of them sit inside a lightmapDatas entry, so nested keys must be checked
  // and named as well. An unknown key is reported as it was written, which is why the first row
  // looks for the misspelling. Zero is already refused for changeTextureCd.
  const Case cases[] = {
      {R"({ "type": "OcclusionHelper", "maxViewerbleDistnace": 80 })", "maxViewerbleDistnace"},
      {R"({ "type": "OcclusionHelper", "maxViewerbleDistance": -1 })", "maxViewerbleDistance"},
      {R"({ "type": "HomeDoorAnimation", "changeTextureCd": 0 })", "changeTextureCd"},
      {R"({ "type": "MainTextureOffset", "materialIndex": -1 })", "materialIndex"},
      {R"({ "type": "ShaderSaver", "mode": "Directional" })", "mode"},
      {R"({ "type": "ShaderSaver", "lightmapDatas": [ { "colour": "C" } ] })", "colour"},
      {R"({ "type": "ShaderSaver", "lightmapDatas": [ { "lightmapColor": 3 } ] })", "lightmapColor"},
      {R"({ "type": "WeaponPoint", "slot": 1 })", "slot"},
  };
  for (const Case& c : cases) {
    const Engine::InstantiateResult built = Build(c.component);
    EXPECT_FALSE(built.Ok()) << c.component;
    EXPECT_NE(built.error.find(c.named), std::string::npos) << built.error;
  }
}

}  // namespace
}  // namespace Zavrin
