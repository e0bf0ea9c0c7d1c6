/*
 * Presses the main menu's start, exit and sound buttons by operation name and checks what each one
 * leaves behind. Start sets the game mode, closes the menu and passes the menu procedure on to the
 * level form, which opens a frame later. The sound switch changes the sound groups, the icon and a
 * stored setting together, and the next open reads that state back.
 */
#include <gtest/gtest.h>

#include "UITestBed.h"
#include "engine/core/World.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/SoundManager.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureMenu.h"
#include "game/UI/LevelForm.h"
#include "game/UI/MenuForm.h"

namespace Zavrin {
namespace {

using Testing::UITestBed;

// The name must belong to an existing group, as the result is dereferenced at once.
bool Muted(std::string_view group) { return GameEntry::Sound().GetSoundGroup(group)->GetMute(); }

Engine::Object& MuteIcon(MenuForm& form) {
  return form.GetObject().GetTransform().Find(MenuForm::MuteIconPath)->GetObject();
}

TEST(MenuFormTests, StartChoosesTheSimpleGameAndHandsTheProcedureToTheLevelForm) {
  UITestBed bed;
  ProcedureMenu procedure;
  // Set to another mode first, so that finding Simple afterwards proves the button changed it.
  procedure.SetCurrentGameMode(GameMode::Survival);
  const int serialId = *bed.OpenNow(UIFormId::MenuForm, &procedure);
  auto& menu = *bed.Form<MenuForm>(serialId);

  // As a headless script presses it: by name, without a sender.
  ASSERT_TRUE(menu.CallOperation("OnStartGameBtnClick"));
  EXPECT_EQ(procedure.CurrentGameMode(), GameMode::Simple);
  EXPECT_FALSE(bed.UI().HasUIForm(serialId)) << "closed at once, without a fade";
  EXPECT_EQ(GameEntry::Ad().InterstitialRequests(), 1);
  EXPECT_FALSE(procedure.IsStartGame());

  // The level form is only requested by the button and opens in this frame.
  bed.Step();
  auto* level = bed.Form<LevelForm>(UIFormId::LevelForm);
  ASSERT_NE(level, nullptr);
  level->OnEnterBtnClick();
  EXPECT_TRUE(procedure.IsStartGame()) << "the level form got the menu procedure";
}

TEST(MenuFormTests, ExitQuitsWhenTheGameMayCloseItself) {
  UITestBed bed;
  const int serialId = *bed.OpenNow(UIFormId::MenuForm);
  // Checked first because the exit depends on it: on a host that forbids quitting, a missing quit
  // request would say nothing about the button.
  ASSERT_TRUE(GameEntry::Ad().AllowVeltaQuit());
  ASSERT_TRUE(bed.Form<MenuForm>(serialId)->CallOperation("OnExitGameBtnClick"));
  EXPECT_TRUE(bed.Game().World().GetApplication().IsQuitRequested());
}

TEST(MenuFormTests, TheSoundSwitchMutesEveryGroupAndIsRestoredOnTheNextOpen) {
  UITestBed bed;
  const int first = *bed.OpenNow(UIFormId::MenuForm);
  auto& menu = *bed.Form<MenuForm>(first);
  EXPECT_TRUE(menu.IsPlayMusic());
  EXPECT_FALSE(MuteIcon(menu).IsActiveSelf());

  ASSERT_TRUE(menu.CallOperation("OnMusicBtnClick"));
  for (std::string_view group : {"Sound", "UISound", "Music"}) {
    SCOPED_TRACE(group);
    EXPECT_TRUE(Muted(group));
  }
  EXPECT_FALSE(Muted("TooltipSound")) << "tips keep their own switch";
  EXPECT_TRUE(MuteIcon(menu).IsActiveSelf());
  // The default passed here is the opposite of the expected value, so a key that was never written
  // fails the check. The last line of the test does the same with true.
  EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.MusicMuted", false));

  menu.Close(true);
  bed.Step();
  const int second = *bed.OpenNow(UIFormId::MenuForm);
  auto& again = *bed.Form<MenuForm>(second);
  EXPECT_FALSE(again.IsPlayMusic());
  EXPECT_TRUE(MuteIcon(again).IsActiveSelf());
  // The groups have to be silent after the reopen as well, not just the icon and the flag, or the
  // player would see a mute sign and still hear music.
  EXPECT_TRUE(Muted("Music"));

  again.OnMusicBtnClick();
  for (std::string_view group : {"Sound", "UISound", "Music"}) {
    SCOPED_TRACE(group);
    EXPECT_FALSE(Muted(group));
  }
  EXPECT_FALSE(MuteIcon(again).IsActiveSelf());
  EXPECT_FALSE(GameEntry::Setting().GetBool("Setting.MusicMuted", true));
}

}  // namespace
}  // namespace Zavrin
