#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "flow/GameFlow.h"
#include "framework/base/BaseComponent.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/NullAudioBackend.h"
#include "framework/sound/SoundGroup.h"
#include "framework/sound/SoundManager.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SkinComponent.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureChangeScene.h"
#include "game/Procedure/ProcedurePreload.h"

// The shipped game from its first frame: launch, splash, resource check, preload, scene
// change, menu, and a start through the level form into the play scene.
namespace Zavrin {
namespace {

using Framework::Language;
using Framework::LogLevel;
using Testing::GameFlow;

TEST(StartupFlowTests, LaunchReachesTheMenuThroughEveryProcedure) {
  Framework::TestLogSink log;
  GameFlow game;
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));
  EXPECT_EQ(game.Procedure(), "ProcedureMenu");

  for (const char* line :
       {"Init language settings complete, current language is 'English'.", "Init current variant complete.",
        "Init quality settings complete.", "Init sound settings complete.", "Init resource complete.",
        "Load scene 'Assets/GameMain/Scenes/Menu.scene' OK.", "当前运行平台是：Android",
        "当前游戏次数是：0"}) {
    EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // The only warning is the menu scene's lightmap count, which is written as one.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Lightmaps in the scene: 0"));
  EXPECT_EQ(GameEntry::Base().GameVersion(), "0.4.0");
  EXPECT_EQ(GameEntry::Resource().CurrentVariant(), "en-us");
  EXPECT_EQ(GameEntry::DataNode().GetData("Setting.PlayerLevel"), 1);
  EXPECT_TRUE(GameEntry::Skin().IsShowingModels());
  EXPECT_EQ(GameEntry::Skin().RenderTextures().size(), 6u);
  // The menu scene's music plays; entering the menu set the music to 0.6 and kept it.
  EXPECT_FLOAT_EQ(GameEntry::Setting().GetFloat("Setting.MusicVolume"), 0.6f);
  ASSERT_NE(game.Host().NullAudio(), nullptr);
  game.Step(3);  // the clip is read and started in the frames after the request
  EXPECT_NE(game.Host().NullAudio()->FindLatestVoice("Assets/GameMain/Music/MenuBgm.mp3"), nullptr);
}

TEST(StartupFlowTests, TheLevelFormStartsAGameInTheChosenSkin) {
  Framework::TestLogSink log;
  GameFlow game;
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));
  ASSERT_TRUE(game.Call("MenuForm", "OnStartGameBtnClick"));
  ASSERT_TRUE(game.StepUntilForm("LevelForm"));
  ASSERT_TRUE(game.Call("LevelForm", "OnEnterBtnClick"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "进入游戏，当前选择的皮肤是9001"));

  ASSERT_TRUE(game.StepUntilProcedure("ProcedureChangeScene"));
  ASSERT_TRUE(game.StepUntil(
      [] { return GameEntry::Procedure().GetProcedure<ProcedureChangeScene>()->IsChangeSceneComplete(); }));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Load scene 'Assets/GameMain/Scenes/Main.scene' OK."));
  EXPECT_EQ(GameEntry::DataNode().GetData("Level.TargetLevel"), 9001);
  EXPECT_EQ(GameEntry::DataNode().GetData("GameMode"), 1);
  EXPECT_EQ(GameEntry::Procedure().GetData("NextSceneId"), 3);
  EXPECT_FALSE(GameEntry::Skin().IsShowingModels());
  game.Step(3);
  EXPECT_NE(game.Host().NullAudio()->FindLatestVoice("Assets/GameMain/Music/MainBgm.mp3"), nullptr);
  // The menu is gone; the play scene is the only one loaded.
  EXPECT_EQ(game.Form("MenuForm"), nullptr);
  EXPECT_EQ(game.Form("LevelForm"), nullptr);
  game.Step(60);
  EXPECT_EQ(game.Procedure(), "ProcedureMain");  // the play scene runs a game
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // The second scene change subscribes afresh: the first one let go of everything it held. The
  // two warnings are the lightmap counts of the menu and the play scene.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

// The phone's language and the stored one decide the display language and the variant.
TEST(StartupFlowTests, LanguageComesFromTheSettingThenThePhoneAndFallsBackToEnglish) {
  struct Case {
    Language phone;
    const char* stored;  // "" : nothing stored
    Language expected;
    const char* variant;
    const char* storedAfter;  // "" : nothing stored
    const char* startText;    // the default dictionary's "Menu.Start" in that language
  };
  const Case cases[] = {
      {Language::French, "", Language::English, "en-us", "English", "Start"},
      {Language::Korean, "", Language::Korean, "ko-kr", "", "게임 시작"},
      {Language::ChineseTraditional, "", Language::ChineseTraditional, "zh-tw", "", "開始遊戲"},
      {Language::ChineseSimplified, "", Language::ChineseSimplified, "zh-cn", "", "开始游戏"},
      {Language::ChineseSimplified, "German", Language::English, "en-us", "English", "Start"},
      {Language::English, "Korean", Language::Korean, "ko-kr", "Korean", "게임 시작"},
      {Language::ChineseSimplified, "Klingon", Language::ChineseSimplified, "zh-cn", "Klingon", "开始游戏"},
  };
  for (const Case& c : cases) {
    GameFlow::Options options;
    options.systemLanguage = c.phone;
    options.beforeLaunch = [&c](Framework::FrameworkHost& host) {
      if (*c.stored != '\0') host.Setting().SetString("Setting.Language", c.stored);
    };
    GameFlow game(options);
    const std::string label = std::string(Framework::LanguageName(c.phone)) + " / '" + c.stored + "'";
    EXPECT_EQ(GameEntry::Localization().GetLanguage(), c.expected) << label;
    EXPECT_EQ(GameEntry::Resource().CurrentVariant(), c.variant) << label;
    EXPECT_EQ(GameEntry::Setting().GetString("Setting.Language"), c.storedAfter) << label;
    // The default dictionary is read after the language is settled, in that language only.
    EXPECT_EQ(GameEntry::Localization().GetRawString("Menu.Start"), c.startText) << label;
  }
}

TEST(StartupFlowTests, QualityComesFromTheDeviceTableUnlessTheSettingSaysOtherwise) {
  struct Case {
    const char* model;
    int stored;  // -1: nothing stored
    int expected;
  };
  // The shipped table rates the desktop "Good" and an OPPO A5 "Fast".
  for (const Case& c : {Case{"Linux PC", -1, 3}, Case{"OPPO PBAM00", -1, 1}, Case{"Unknown Phone", -1, 0},
                        Case{"Unknown Phone", 4, 4}}) {
    GameFlow::Options options;
    options.beforeLaunch = [&c](Framework::FrameworkHost& host) {
      host.World().GetApplication().SetDeviceModel(c.model);
      if (c.stored >= 0) host.Setting().SetInt("Setting.QualityLevel", c.stored);
    };
    GameFlow game(options);
    EXPECT_EQ(game.World().GetApplication().GetQualityLevel(), c.expected) << c.model;
  }
}

// Development builds read the assets from the source tree: no resource check and no variant.
// With a development language set as well, the language step is left to that language and
// returns before the ad bridge is started.
TEST(StartupFlowTests, TheDevelopmentResourceModeSkipsTheResourceCheckAndTheVariant) {
  struct Case {
    const char* developmentLanguage;  // "" : none
    bool languageStepRuns;
  };
  for (const Case& c : {Case{"", true}, Case{"ChineseSimplified", false}}) {
    SCOPED_TRACE(c.developmentLanguage);
    Framework::TestLogSink log;
    GameFlow::Options options;
    options.systemLanguage = Language::French;
    options.beforeLaunch = [&c](Framework::FrameworkHost& host) {
      host.Base().SetEditorResourceMode(true);
      host.Base().SetEditorLanguage(c.developmentLanguage);
    };
    GameFlow game(options);
    std::vector<std::string> visited;
    ASSERT_TRUE(game.StepUntil([&] {
      if (visited.empty() || visited.back() != game.Procedure()) visited.push_back(game.Procedure());
      return game.Form("MenuForm") != nullptr;
    }));
    EXPECT_EQ(visited, (std::vector<std::string>{"ProcedureLaunch", "ProcedureSplash", "ProcedurePreload",
                                                 "ProcedureChangeScene", "ProcedureMenu"}));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Init resource complete."));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Init current variant complete."));
    EXPECT_EQ(GameEntry::Resource().CurrentVariant(), "");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Init quality settings complete."));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Init sound settings complete."));

    EXPECT_EQ(log.Contains(LogLevel::Info, "Init language settings complete, current language is 'English'."),
              c.languageStepRuns);
    EXPECT_EQ(GameEntry::Ad().IsInitialized(), c.languageStepRuns);
    EXPECT_EQ(GameEntry::Setting().GetString("Setting.Language"), c.languageStepRuns ? "English" : "");
  }
}

TEST(StartupFlowTests, StoredSoundSettingsAreAppliedAtLaunch) {
  GameFlow::Options options;
  options.beforeLaunch = [](Framework::FrameworkHost& host) {
    host.Setting().SetBool("Setting.SoundMuted", true);
    host.Setting().SetFloat("Setting.UISoundVolume", 0.25f);
  };
  GameFlow game(options);
  EXPECT_TRUE(GameEntry::Sound().GetSoundGroup("Sound")->GetMute());
  EXPECT_FALSE(GameEntry::Sound().GetSoundGroup("Music")->GetMute());
  EXPECT_FLOAT_EQ(GameEntry::Sound().GetSoundGroup("UISound")->GetVolume(), 0.25f);
  // A first launch sets the music to its quiet default and keeps it.
  EXPECT_FLOAT_EQ(GameEntry::Sound().GetSoundGroup("Music")->GetVolume(), 0.3f);
  EXPECT_FLOAT_EQ(GameEntry::Setting().GetFloat("Setting.MusicVolume"), 0.3f);
}

}  // namespace
}  // namespace Zavrin
