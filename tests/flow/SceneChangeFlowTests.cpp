#include <gtest/gtest.h>

#include "flow/GameFlow.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/scene/LoadSceneDependencyAssetEventArgs.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/NullAudioBackend.h"
#include "framework/sound/SoundManager.h"
#include "game/Base/GameEntry.h"
#include "game/Procedure/ProcedureChangeScene.h"

// The scene change between the shipped scenes: what it clears, the music it starts, the
// progress the load form shows, and what the settings keep from one launch to the next.
namespace Zavrin {
namespace {

using Framework::LogLevel;
using Testing::GameFlow;

constexpr const char* MenuMusic = "Assets/GameMain/Music/MenuBgm.mp3";

bool IsPlaying(GameFlow& game, const char* clip) {
  const auto* voice = game.Host().NullAudio()->FindLatestVoice(clip);
  return voice != nullptr && voice->playing;
}

TEST(SceneChangeFlowTests, ASceneWithoutMusicStopsWhatPlayedAndStartsNothing) {
  GameFlow game;
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));
  game.Step(3);
  ASSERT_TRUE(IsPlaying(game, MenuMusic));

  // Scene 2 (the load scene) has no background music.
  GameEntry::Procedure().SetData("NextSceneId", 2);
  GameEntry::Procedure().ChangeProcedure<ProcedureChangeScene>();
  ASSERT_TRUE(game.StepUntilProcedure("ProcedureLoad"));
  game.Step(3);
  EXPECT_FALSE(IsPlaying(game, MenuMusic));
  EXPECT_TRUE(game.Host().NullAudio()->PlayingVoiceIds().empty());
}

TEST(SceneChangeFlowTests, LoadProgressCountsTheEnginesNinetyPercentAsDone) {
  GameFlow game;
  ASSERT_TRUE(game.StepUntilProcedure("ProcedureChangeScene"));
  auto* change = GameEntry::Procedure().GetProcedure<ProcedureChangeScene>();
  Framework::TestLogSink log;

  auto* update = GameEntry::Event().Acquire<Framework::LoadSceneUpdateEventArgs>();
  update->SceneAssetName = "Assets/GameMain/Scenes/Menu.scene";
  update->Progress = 0.45f;
  update->UserData = change;
  GameEntry::Event().FireNow(nullptr, update);
  EXPECT_FLOAT_EQ(change->LoadProgress, 0.5f);
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "Load scene 'Assets/GameMain/Scenes/Menu.scene' update, progress '50.00%'."));

  // Progress of a load somebody else started leaves the bar alone.
  auto* other = GameEntry::Event().Acquire<Framework::LoadSceneUpdateEventArgs>();
  other->Progress = 0.09f;
  other->UserData = nullptr;
  GameEntry::Event().FireNow(nullptr, other);
  EXPECT_FLOAT_EQ(change->LoadProgress, 0.5f);
}

// Scene loads somebody else started report to their own starter: their outcome neither ends
// the scene change, nor moves its bar, nor is logged by it.
TEST(SceneChangeFlowTests, LoadsStartedByOthersNeverMoveTheSceneChange) {
  GameFlow game;
  ASSERT_TRUE(game.StepUntilProcedure("ProcedureChangeScene"));
  auto* change = GameEntry::Procedure().GetProcedure<ProcedureChangeScene>();
  ASSERT_FALSE(change->IsChangeSceneComplete());
  const float progress = change->LoadProgress;
  Framework::TestLogSink log;
  int otherStarter = 0;
  Framework::EventPool& events = GameEntry::Event();

  auto* success = events.Acquire<Framework::LoadSceneSuccessEventArgs>();
  success->SceneAssetName = "Assets/GameMain/Scenes/Elsewhere.scene";
  success->UserData = &otherStarter;
  events.FireNow(nullptr, success);
  auto* failure = events.Acquire<Framework::LoadSceneFailureEventArgs>();
  failure->SceneAssetName = "Assets/GameMain/Scenes/Elsewhere.scene";
  failure->ErrorMessage = "no such file";
  failure->UserData = &otherStarter;
  events.FireNow(nullptr, failure);
  auto* dependency = events.Acquire<Framework::LoadSceneDependencyAssetEventArgs>();
  dependency->SceneAssetName = "Assets/GameMain/Scenes/Elsewhere.scene";
  dependency->DependencyAssetName = "Assets/GameMain/Entities/Rock.template";
  dependency->LoadedCount = 1;
  dependency->TotalCount = 4;
  dependency->UserData = nullptr;
  events.FireNow(nullptr, dependency);

  EXPECT_FALSE(change->IsChangeSceneComplete());
  EXPECT_FLOAT_EQ(change->LoadProgress, progress);
  EXPECT_FALSE(log.ContainsText("Elsewhere.scene"));
  EXPECT_TRUE(game.StepUntilForm("MenuForm")) << "the change's own load still completes it";
}

// The load form follows the scene change that opened it and gets out of the way once the scene
// is in, so it never covers the menu.
TEST(SceneChangeFlowTests, TheLoadFormShowsTheSceneChangeAndClosesOnceTheSceneIsIn) {
  GameFlow game;
  ASSERT_TRUE(game.StepUntilProcedure("ProcedureChangeScene"));
  ASSERT_TRUE(game.StepUntilForm("LoadForm"));
  EXPECT_EQ(game.Form("MenuForm"), nullptr);
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));
  EXPECT_TRUE(game.StepUntil([&] { return game.Form("LoadForm") == nullptr; }, 5));
  game.Step(30);
  EXPECT_EQ(game.Form("LoadForm"), nullptr);
  EXPECT_NE(game.Form("MenuForm"), nullptr);
}

TEST(SceneChangeFlowTests, TheFirstLaunchKeepsTheQuietMusicVolumeAndTheMenuRaisesItForLaterLaunches) {
  Testing::ScratchFolder folder("zavrin-settings");
  GameFlow::Options options;
  options.settingsFile = (folder / "settings.json").string();
  {
    GameFlow first(options);
    EXPECT_FLOAT_EQ(GameEntry::Sound().GetSoundGroup("Music")->GetVolume(), 0.3f);
    ASSERT_TRUE(first.StepUntilForm("MenuForm"));
    EXPECT_FLOAT_EQ(GameEntry::Sound().GetSoundGroup("Music")->GetVolume(), 0.6f);
  }
  GameFlow second(options);
  EXPECT_FLOAT_EQ(GameEntry::Sound().GetSoundGroup("Music")->GetVolume(), 0.6f);
  EXPECT_FLOAT_EQ(GameEntry::Setting().GetFloat("Setting.MusicVolume"), 0.6f);
}

// The menu's sound switch silences every group; the next launch starts silent and the menu
// shows the switch off, until it is pressed again.
TEST(SceneChangeFlowTests, TheMenusSoundSwitchIsKeptFromOneLaunchToTheNext) {
  Testing::ScratchFolder folder("zavrin-settings");
  GameFlow::Options options;
  options.settingsFile = (folder / "settings.json").string();
  auto muted = [](const char* group) { return GameEntry::Sound().GetSoundGroup(group)->GetMute(); };
  {
    GameFlow first(options);
    ASSERT_TRUE(first.StepUntilForm("MenuForm"));
    ASSERT_TRUE(first.Call("MenuForm", "OnMusicBtnClick"));
    first.Step();
  }
  GameFlow second(options);
  for (const char* group : {"Music", "Sound", "UISound"}) EXPECT_TRUE(muted(group)) << "at launch: " << group;
  ASSERT_TRUE(second.StepUntilForm("MenuForm"));
  second.Step();
  for (const char* group : {"Music", "Sound", "UISound"})
    EXPECT_TRUE(muted(group)) << "in the menu: " << group;
  EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.MusicMuted", false));

  ASSERT_TRUE(second.Call("MenuForm", "OnMusicBtnClick"));
  for (const char* group : {"Music", "Sound", "UISound"}) EXPECT_FALSE(muted(group)) << group;
}

}  // namespace
}  // namespace Zavrin
