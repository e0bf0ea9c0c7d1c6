/*
 * Checks the entry object a launch builds from its template, from both sides: the shipped template
 * has to carry what the game reads from it, and a broken one has to stop the launch. These tests
 * turn buildEntry off, so that they or the launch build the entry. The camera test keeps the entry
 * of the host and adds its own preview objects to it.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "framework/FrameworkHost.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/Base/BuiltinDataComponent.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SkinComponent.h"
#include "game/Platform/AdComponent.h"
#include "game/Setup/GameSetup.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Zavrin {
namespace {

// The shipped entry object: what the launch relies on finding there.
TEST(EntryTemplateTests, TheShippedEntryCarriesTheFourComponentsAndSixSkinPreviews) {
  Testing::GameTestHost::Options options;
  options.buildEntry = false;
  Testing::GameTestHost game(options);
  auto built = game.Host().Templates().Instantiate(GameSetup::EntryTemplateAsset, game.World(), nullptr,
                                                   game.Host().Components());
  ASSERT_TRUE(built.Ok()) << built.error;
  ASSERT_NE(built.root->GetComponent<GameEntry>(), nullptr);
  // Has to run before the GameEntry accessors below are used, since the host was told not to build
  // the entry itself.
  built.root->GetComponent<GameEntry>()->FetchComponents();

  EXPECT_EQ(GameEntry::BuiltinData().m_BuildInfoTextAsset, "Assets/GameMain/Configs/BuildInfo.txt");
  EXPECT_EQ(GameEntry::BuiltinData().GetDeviceModelConfig().GetDefaultQualityLevel("Linux PC"),
            QualityLevelType::Good);
  EXPECT_EQ(GameEntry::Ad().m_CurrentPlatformType, MyGameNameSpace::AppPlatform::Android);

  SkinComponent& skin = GameEntry::Skin();
  ASSERT_EQ(skin.PreviewCount(), 6u);
  const auto& textures = skin.RenderTextures();
  ASSERT_EQ(textures.size(), 6u);
  for (const auto& texture : textures) {
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 384);
  }
  EXPECT_NE(textures[0]->GetName(), textures[5]->GetName());
  // Hidden previews (a game runs) cost nothing: their cameras stop drawing too.
  const auto cameras = skin.GetObject().GetComponentsInChildren<Engine::Camera>(true);
  // The camera list was taken once, before the switch, so the same cameras are seen going off here
  // and coming back on below.
  skin.ActiveSkinModel(false);
  EXPECT_FALSE(skin.IsShowingModels());
  for (auto* camera : cameras) EXPECT_FALSE(camera->IsEnabled());
  skin.ActiveSkinModel(true);
  EXPECT_TRUE(skin.IsShowingModels());
  for (auto* camera : cameras) EXPECT_TRUE(camera->IsEnabled());
}

TEST(EntryTemplateTests, ACameraWithoutAModelIsReportedAndTheOthersStillWork) {
  Testing::GameTestHost game;
  Engine::Object& skinObject = GameEntry::Skin().GetObject();
  Engine::Object& lonely = game.World().CreateObject("LonelyCamera", &skinObject);
  lonely.AddComponent<Engine::Camera>();
  Engine::Object& withModel = game.World().CreateObject("Camera", &skinObject);
  withModel.AddComponent<Engine::Camera>();
  Engine::Object& model = game.World().CreateObject("Model", &withModel);
  Framework::TestLogSink log;
  // The missing model is reported during this call, so the objects and the log sink have to be in
  // place first. Both cameras are given a texture, even the one without a model.
  EXPECT_EQ(GameEntry::Skin().RenderTextures().size(), 2u);
  EXPECT_TRUE(log.Contains(Framework::LogLevel::Warning, "Skin preview camera 'LonelyCamera' has no model."));
  GameEntry::Skin().ActiveSkinModel(false);
  EXPECT_FALSE(model.IsActiveSelf());
}

// A broken entry template stops the launch with the reason instead of failing later, deep in
// a procedure that reaches for a component the entry does not have.
TEST(EntryTemplateTests, AnEntryWithoutItsComponentsOrWithoutAnEntryDoesNotStart) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // In the first case two components sit on a child and are not named as missing, so the search
  // covers children; GameEntry itself has to be on the root. Each reason is matched as a part of
  // the error, which is why the last case gives only the unknown type's name.
  const Case cases[] = {
      {R"({"name": "E", "components": [{"type": "GameEntry"}],
           "children": [{"components": [{"type": "PlatformComponent"}, {"type": "SkinComponent"}]}]})",
       "the entry template has no BuiltinDataComponent AdComponent"},
      {R"({"name": "E", "components": [{"type": "PlatformComponent"}]})",
       "the entry template has no GameEntry on its root"},
      {R"({"name": "E", "components": [{"type": "NoSuchThing"}]})", "NoSuchThing"},
  };
  for (const Case& c : cases) {
    Testing::ScratchFolder assets;
    assets.Write("GameMain/GameEntry.template", c.text);
    Testing::GameTestHost::Options options;
    options.assetRoot = assets.Path();
    options.buildEntry = false;
    Testing::GameTestHost game(options);
    Framework::TestLogSink log;
    std::string error;
    // A failed launch returns null, fills in the error, logs it exactly once and leaves no
    // procedure running. The steps at the end show that the host can still run without an entry.
    EXPECT_EQ(GameSetup::Launch(game.Host(), &error), nullptr) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(game.Host().Procedure().CurrentProcedure(), nullptr);
    EXPECT_EQ(log.Count(Framework::LogLevel::Error), 1u) << c.text;
    game.Step(2);
  }
}

}  // namespace
}  // namespace Zavrin
