/*
 * Checks the pause and result screen that opens over the HUD, and how it acts on the game clock,
 * the main procedure, events, sound and ads. SetUp opens a HUD bound to a ProcedureMain and closes
 * its guide; tests then reach the screen through the HUD's pause button or open it directly with
 * user data of their own. Buttons are pressed by operation name, and the outcome is read from
 * procedure flags, the game speed, event probes and settings. Time moves in fixed frames, so a
 * test can look at the game before and after the one-second mark.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "FormsTestBed.h"
#include "engine/ui/Text.h"
#include "framework/base/BaseComponent.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIForm.h"
#include "game/Event/RestartGameEventArgs.h"
#include "game/Event/ReturnToMenuEventArgs.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/Sound/SoundExtension.h"
#include "game/UI/GameForm.h"
#include "game/UI/ResultForm.h"
#include "game/UI/TipsSmallForm.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;
using Testing::EventProbe;
using Testing::ObjectAt;
using Testing::WidgetOf;

// A sixteenth of a second is exact in binary floating point, so summed frames carry no rounding
// error: 16 frames make exactly one second.
constexpr float Frame = 1.0f / 16.0f;

class ResultFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hud = bed.Open<GameForm>(UIFormId::GameForm, &procedure);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so tests may use hud without
    // checking it again.
    ASSERT_NE(hud, nullptr);
    // A first game's tutorial holds the game clock while it is open; a pause comes after it.
    ASSERT_TRUE(hud->CallOperation("OnNewGuideCloseBtnClick"));
  }
  /// The HUD's pause button, and the frame in which the pause screen opens.
  ResultForm* Pause() {
    // The press needs one frame before the screen can be looked up. The lookup may give null when
    // no screen opened, which is why callers assert on the result.
    hud->CallOperation("OnPauseBtnClick");
    bed.Step(1, Frame);
    return bed.Form<ResultForm>(UIFormId::ResultForm);
  }
  // Reads the global game clock, which is separate from procedure.IsGamePause: during the first
  // second of a pause the flag is already set while the clock still runs.
  bool GameStopped() { return GameEntry::Base().IsGamePaused(); }
  // A running total for the whole bed, so tests compare it with a value taken earlier.
  int Interstitials() { return GameEntry::Ad().InterstitialRequests(); }
  std::string TextAt(ResultForm& form, std::string_view path) {
    return WidgetOf<Engine::Text>(form.GetObject(), path)->GetText();
  }

  Testing::FormsTestBed bed;
  ProcedureMain procedure;
  GameForm* hud = nullptr;
};

TEST_F(ResultFormTest, ThePauseScreenLetsTheGameRunOneSecondThenStopsItAndContinueResumes) {
  const int before = Interstitials();
  ResultForm* result = Pause();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(procedure.IsGamePause);
  EXPECT_EQ(Interstitials(), before + 1) << "every open of the pause screen";
  for (const auto& line : bed.log.Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.message;

  // Half a second, still short of the stop. The ten frames further down bring the total to 18/16 =
  // 1.125 seconds, which is past it.
  bed.Step(8, Frame);
  EXPECT_FALSE(GameStopped());
  EXPECT_EQ(TextAt(*result, ResultForm::TooltipTextPath), "游戏暂停中...");
  EXPECT_EQ(TextAt(*result, ResultForm::GoOnBtnTextPath), "继续游戏");
  bed.Step(10, Frame);
  EXPECT_TRUE(GameStopped());
  EXPECT_TRUE(result->HasStoppedGame());
  EXPECT_TRUE(bed.IsOpen(UIFormId::GameForm)) << "the HUD stays as it is";

  // A second press of the pause button on a stopped game does nothing.
  procedure.IsGamePause = false;
  // The flag was cleared so that a press that took effect would show by setting it again. It is
  // restored afterwards because continue treats a game that is not paused differently.
  hud->CallOperation("OnPauseBtnClick");
  EXPECT_FALSE(procedure.IsGamePause);
  procedure.IsGamePause = true;

  result->CallOperation("OnGoBtnClick");
  EXPECT_FALSE(GameStopped());
  EXPECT_FALSE(procedure.IsGamePause);
  EXPECT_FALSE(result->HasStoppedGame());
  EXPECT_FALSE(bed.IsOpen(UIFormId::ResultForm));
  // One request came from opening the screen and one from continuing.
  EXPECT_EQ(Interstitials(), before + 2);
}

TEST_F(ResultFormTest, ContinueWithinTheFirstSecondMeansTheGameNeverStops) {
  ResultForm* result = Pause();
  ASSERT_NE(result, nullptr);
  bed.Step(8, Frame);
  result->CallOperation("OnGoBtnClick");
  EXPECT_FALSE(procedure.IsGamePause);
  EXPECT_FALSE(bed.IsOpen(UIFormId::ResultForm));
  // Runs 2.5 seconds past the close, so a countdown that outlived the screen would stop the game
  // and be caught.
  bed.Step(40, Frame);
  EXPECT_FALSE(GameStopped());
}

TEST_F(ResultFormTest, RestartAndReturnTellTheMainProcedureAndTheGameAndCloseTheScreen) {
  struct Case {
    const char* operation;
    bool restartPending, returnToMenu;
    int restartEvents, returnEvents, interstitials;
  };
  // Restart asks for an interstitial and return does not, hence the 1 and 0 in the last column.
  const Case cases[] = {{"OnRestartBtnClick", true, false, 1, 0, 1},
                        {"OnReturnBtnClick", false, true, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // A new procedure for each case keeps the flags set by one button from leaking into the checks
    // of the next.
    ProcedureMain fresh;
    ResultForm* result = bed.Open<ResultForm>(UIFormId::ResultForm, &fresh);
    ASSERT_NE(result, nullptr);
    fresh.IsGamePause = true;
    // 20 frames are 1.25 seconds, enough for the screen to have stopped the clock.
    bed.Step(20, Frame);
    ASSERT_TRUE(GameStopped());
    // The probes must exist before the button is pressed. They read zero right after it and get
    // their event in the following step.
    EventProbe<RestartGameEventArgs> restarts;
    EventProbe<ReturnToMenuEventArgs> returns;
    const int before = Interstitials();

    result->CallOperation(c.operation);
    EXPECT_EQ(fresh.IsRestartPending(), c.restartPending);
    EXPECT_EQ(fresh.isReturnToMenu, c.returnToMenu);
    EXPECT_EQ(Interstitials() - before, c.interstitials);
    EXPECT_FALSE(bed.IsOpen(UIFormId::ResultForm)) << "closed at once";
    EXPECT_EQ(restarts.Count() + returns.Count(), 0) << "the events are queued";
    if (c.restartPending) {
      EXPECT_FALSE(GameStopped()) << "a restart lifts the pause first";
    }
    bed.Step();
    EXPECT_EQ(restarts.Count(), c.restartEvents);
    EXPECT_EQ(returns.Count(), c.returnEvents);
    // Sets the clock running again whatever the button left behind, so the next case starts from a
    // moving game.
    GameEntry::Base().SetGameSpeed(1.0f);
  }
}

TEST_F(ResultFormTest, TheSoundSwitchMutesEveryGroupTogetherAndIsRememberedAtTheNextOpen) {
  ResultForm* result = Pause();
  ASSERT_NE(result, nullptr);
  Engine::Object* muteIcon = ObjectAt(result->GetObject(), ResultForm::MuteIconPath);
  EXPECT_FALSE(muteIcon->IsActiveSelf());

  result->CallOperation("OnMusicBtnClick");
  for (const char* group : {"Sound", "UISound", "Music"})
    EXPECT_TRUE(SoundExtension::IsMuted(GameEntry::Sound(), group)) << group;
  EXPECT_TRUE(muteIcon->IsActiveSelf());
  // The default is the opposite of the expected value, here and in the last check, so a setting
  // that was not stored fails the test.
  EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.MusicMuted", false));

  result->CallOperation("OnGoBtnClick");
  result = Pause();
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->IsPlayMusic());
  result->CallOperation("OnMusicBtnClick");
  for (const char* group : {"Sound", "UISound", "Music"})
    EXPECT_FALSE(SoundExtension::IsMuted(GameEntry::Sound(), group)) << group;
  EXPECT_FALSE(GameEntry::Setting().GetBool("Setting.MusicMuted", true));
}

TEST_F(ResultFormTest, AfterAGameOverTheScreenGivesWayToTheGameOverDialogOfTheMainProcedure) {
  // Declared before the probe because the probe's callback writes to it by reference, so it has to
  // live longer.
  std::any dialogUserData;
  EventProbe<Framework::OpenUIFormSuccessEventArgs> opened([&](const auto& e) {
    // The success event is raised for other forms too, the pause screen among them, so the dialog
    // is picked out by the type of its logic.
    if (e.UIForm != nullptr && dynamic_cast<TipsSmallForm*>(&e.UIForm->GetLogic()) != nullptr)
      dialogUserData = e.UserData;
  });
  ResultForm* result = Pause();
  ASSERT_NE(result, nullptr);
  result->OnGameOver();
  // The screen is closed by now, but its instance is kept for reuse, so its widgets can still be
  // read.
  EXPECT_FALSE(ObjectAt(result->GetObject(), ResultForm::GoOnBtnPath)->IsActiveSelf());
  EXPECT_EQ(TextAt(*result, ResultForm::TooltipTextPath), "体力耗尽，气尽而亡！");
  EXPECT_FALSE(bed.IsOpen(UIFormId::ResultForm));
  bed.Step();
  EXPECT_TRUE(bed.IsOpen(UIFormId::TipsSmallForm));
  // The pointer form of any_cast gives null when the stored type is not exactly ProcedureMain*, so
  // a wrong owner type fails the assert instead of throwing.
  ProcedureMain* const* owner = std::any_cast<ProcedureMain*>(&dialogUserData);
  ASSERT_NE(owner, nullptr) << "opened in the main procedure's name, so it gets its revive and return";
  EXPECT_EQ(*owner, &procedure);

  // The next game's pause reuses the same screen: its continue button is back.
  bed.Form<TipsSmallForm>(UIFormId::TipsSmallForm)->Close(true);
  procedure.IsGamePause = false;
  ResultForm* again = Pause();
  ASSERT_EQ(again, result) << "the closed screen is reused";
  EXPECT_TRUE(ObjectAt(again->GetObject(), ResultForm::GoOnBtnPath)->IsActiveSelf());
}

// Only a won game goes on to the next level (its test stands with the main procedure's): a
// screen over a game neither paused nor won, such as one left over from a replaced game, only
// closes, lifting whatever stop it may have left.
TEST_F(ResultFormTest, ContinueOnAScreenNeitherPausedNorWonOnlyClosesIt) {
  GameEntry::DataNode().SetData("Level.TargetLevel", 9001);
  ResultForm* result = bed.Open<ResultForm>(UIFormId::ResultForm, &procedure);
  ASSERT_NE(result, nullptr);
  // Stands in for a stop left by an earlier game. Without it the later check that the clock runs
  // would pass trivially.
  GameEntry::Base().SetGameSpeed(0.0f);
  result->CallOperation("OnGoBtnClick");
  EXPECT_EQ(GameEntry::DataNode().GetData<int>("Level.TargetLevel"), 9001) << "no locked level for free";
  EXPECT_FALSE(procedure.IsGoOnGame) << "no second game over the first";
  EXPECT_FALSE(GameStopped());
  EXPECT_FALSE(bed.IsOpen(UIFormId::ResultForm));
}

TEST_F(ResultFormTest, WithoutTheMainProcedureTheScreenSaysSoAndItsButtonsOnlyCloseIt) {
  for (const char* operation : {"OnGoBtnClick", "OnRestartBtnClick", "OnReturnBtnClick"}) {
    SCOPED_TRACE(operation);
    ResultForm* result = bed.Open<ResultForm>(UIFormId::ResultForm);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(bed.log.Contains(
        LogLevel::Warning, "ResultForm was opened without the main procedure; its buttons only close it."));
    result->CallOperation(operation);
    EXPECT_FALSE(bed.IsOpen(UIFormId::ResultForm));
    // Lets the close settle before the next round opens the screen again.
    bed.Step();
  }
}

TEST_F(ResultFormTest, AHudWithoutTheMainProcedureCannotPause) {
  // The HUD from SetUp holds a main procedure, so it is replaced by one opened without user data.
  hud->Close(true);
  bed.Step();
  GameForm* orphan = bed.Open<GameForm>(UIFormId::GameForm);
  ASSERT_NE(orphan, nullptr);
  orphan->CallOperation("OnPauseBtnClick");
  // Gives a pause screen the frame it would need to appear, so finding none shows that the press
  // was refused.
  bed.Step();
  EXPECT_FALSE(bed.IsOpen(UIFormId::ResultForm));
  EXPECT_TRUE(
      bed.log.Contains(LogLevel::Warning, "GameForm has no main procedure: the game can not be paused."));
}

}  // namespace
}  // namespace Zavrin
