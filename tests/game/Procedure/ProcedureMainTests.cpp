#include <gtest/gtest.h>

#include <set>

#include "engine/core/Object.h"
#include "framework/base/BaseComponent.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/SettingManager.h"
#include "game/Entity/MiniMap.h"
#include "game/Event/Ad/AdPlayerRelifeEventArgs.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/GameSuccessEventArgs.h"
#include "game/Event/ReturnToMenuEventArgs.h"
#include "game/Game/SimpleGame.h"
#include "game/Platform/AndroidAdHelper.h"
#include "game/Procedure/ProcedureChangeScene.h"
#include "game/Procedure/ProcedureMainTestBed.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIFormId.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;
using GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs;
using Testing::ProcedureMainTestBed;

const SimpleGame& Mode(const ProcedureMainTestBed& bed) {
  return dynamic_cast<const SimpleGame&>(*bed.main->CurrentGame());
}
int Spread(const ProcedureMainTestBed& bed) {
  const SimpleGame& mode = Mode(bed);
  return mode.CollectionCount() + mode.HuntingCount() + mode.MonsterCount() + mode.WifeCount();
}

// Entering starts a level game with clear flags and hands the procedure to the ad bridge; once
// the HUD has reported its open the mode fills the world, and the minimap is pointed at the
// player once both are shown.
TEST(ProcedureMainTests, EnterStartsAGameThatFillsTheWorldOnceTheHudIsOpen) {
  ProcedureMainTestBed bed;
  ASSERT_NE(bed.main->CurrentGame(), nullptr);
  EXPECT_NE(dynamic_cast<SimpleGame*>(bed.main->CurrentGame()), nullptr);
  EXPECT_FALSE(bed.main->isReturnToMenu || bed.main->IsGameFailer || bed.main->IsGoOnGame ||
               bed.main->IsGamePause);
  EXPECT_EQ(AndroidAdHelper::_procedureMain, bed.main);
  EXPECT_EQ(Spread(bed), 0);

  ASSERT_TRUE(bed.StepUntil([&] { return bed.main->CurrentGameForm() != nullptr; }, 5));
  ASSERT_TRUE(bed.StepUntil([&] { return Mode(bed).WifeCount() == 9 && Mode(bed).IsInitMap(); }, 120));

  Framework::EntityManager& entities = GameEntry::Entity();
  Framework::Entity* player = entities.GetEntity(Mode(bed).PlayerEntityId());
  Framework::Entity* mapCamera = entities.GetEntity(Mode(bed).MapEntityId());
  ASSERT_NE(player, nullptr);
  ASSERT_NE(mapCamera, nullptr);
  auto* miniMap = mapCamera->GetObject().GetComponentInChildren<MiniMap>(true);
  ASSERT_NE(miniMap, nullptr);
  EXPECT_EQ(miniMap->GetTarget(), &player->GetObject());
  EXPECT_EQ(bed.log.Count(LogLevel::Error), 0u);
}

// A HUD opened by someone else is not the game's: its open is ignored, so the mode spreads
// nothing (only the player and then the minimap camera appear).
TEST(ProcedureMainTests, NothingSpreadsBeforeTheProceduresOwnHudOpens) {
  int foreignOpener = 0;
  ProcedureMainTestBed bed(
      [&] { UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GameForm, &foreignOpener); });
  bed.Step(30);
  ASSERT_NE(bed.Form("GameForm"), nullptr);
  EXPECT_EQ(bed.main->CurrentGameForm(), nullptr);
  EXPECT_EQ(Spread(bed), 0);
  EXPECT_EQ(GameEntry::Entity().EntityCount(), 2u);
}

// A game over (the player sends two) stops the spreading where it stands and asks once for the
// game-over dialog, filled with the revive and return choices. The revive button asks for the
// rewarded video "10002" and nothing more: only the bridge's revive event restarts.
TEST(ProcedureMainTests, GameOverStopsSpreadingAndOffersAReviveVideo) {
  ProcedureMainTestBed bed;
  ASSERT_TRUE(bed.StepUntil([&] { return bed.main->CurrentGameForm() != nullptr; }));
  bed.Step(2);
  bed.Fire<GameOverEventArgs>();
  bed.Step();
  bed.Fire<GameOverEventArgs>();
  EXPECT_TRUE(bed.main->IsGameFailer);
  const int spread = Spread(bed);
  ASSERT_TRUE(bed.StepUntil([&] { return bed.Form("TipsSmallForm") != nullptr; }));
  bed.Step(30);
  EXPECT_EQ(Spread(bed), spread);
  EXPECT_EQ(bed.FormCount("TipsSmallForm"), 1);
  EXPECT_EQ(bed.WidgetText("TipsSmallForm", "Panel/TipsText"), "游戏结束");
  EXPECT_EQ(bed.WidgetText("TipsSmallForm", "Panel/SureBtn/Text"), "复活");
  EXPECT_EQ(bed.WidgetText("TipsSmallForm", "Panel/CancelBtn/Text"), "回到主页");

  const int game = bed.GameId();
  ASSERT_TRUE(bed.Call("TipsSmallForm", "OnSureBtnClick"));
  const auto videos = bed.native->CallsOf("ShowRewardedVideoAd");
  ASSERT_EQ(videos.size(), 1u);
  ASSERT_EQ(videos[0].args.size(), 1u);
  EXPECT_EQ(std::get<std::string>(videos[0].args[0]), "10002");
  bed.Step(30);
  EXPECT_FALSE(bed.main->IsRestartPending());
  EXPECT_EQ(bed.GameId(), game);
}

// The revive event lifts a pause, and 0.2 s of game time later every entity of the old game is
// hidden and a new game starts with clear flags. Two requests within the delay start one game.
TEST(ProcedureMainTests, ARestartStartsOneNewGameAfterTheDelay) {
  enum class Ask { ReviveEvent, RestartTwice };
  for (const Ask ask : {Ask::ReviveEvent, Ask::RestartTwice}) {
    SCOPED_TRACE(static_cast<int>(ask));
    // The tutorial seen in an earlier game: it would hold the clock of this first one.
    ProcedureMainTestBed bed([] { GameEntry::Setting().SetBool("Setting.IsShowGuide", true); });
    ASSERT_TRUE(bed.StepUntil([&] { return Mode(bed).WifeCount() == 9; }));
    bed.FireNow<GameOverEventArgs>();
    bed.main->IsGamePause = true;
    GameEntry::Base().PauseGame();
    const int oldGame = bed.GameId();
    std::set<int> oldEntities;
    for (Framework::Entity* e : GameEntry::Entity().GetAllLoadedEntities()) oldEntities.insert(e->GetId());

    if (ask == Ask::ReviveEvent) {
      bed.FireNow<AdPlayerRelifeEventArgs>();
      EXPECT_TRUE(bed.log.Contains(LogLevel::Info, "玩家复活"));
    } else {
      bed.main->RestartGame();
    }
    EXPECT_FALSE(GameEntry::Base().IsGamePaused());
    EXPECT_TRUE(bed.main->IsRestartPending());
    bed.Step(6);
    if (ask == Ask::RestartTwice) bed.main->RestartGame();
    bed.Step(5);  // 11 frames: just short of 0.2 s
    EXPECT_EQ(bed.GameId(), oldGame);

    std::set<int> games;
    for (int i = 0; i < 30; ++i) {
      bed.Step();
      if (bed.GameId() != oldGame) games.insert(bed.GameId());
    }
    EXPECT_EQ(games.size(), 1u);
    EXPECT_FALSE(bed.main->IsRestartPending());
    EXPECT_EQ(bed.main->RestartTimer(), 0.0f);
    EXPECT_FALSE(bed.main->IsGameFailer || bed.main->IsGamePause);
    for (Framework::Entity* e : GameEntry::Entity().GetAllLoadedEntities()) {
      EXPECT_FALSE(oldEntities.contains(e->GetId())) << "entity " << e->GetId() << " of the old game";
    }
    EXPECT_EQ(bed.log.Count(LogLevel::Error), 0u);
  }
}

// Going on starts a new game at the next update, with nothing of the old game left on the map:
// one player and one minimap camera.
TEST(ProcedureMainTests, GoingOnStartsANewGameAtTheNextUpdate) {
  ProcedureMainTestBed bed;
  ASSERT_TRUE(bed.StepUntil([&] { return Mode(bed).WifeCount() == 9; }));
  const int oldGame = bed.GameId();
  bed.main->IsGoOnGame = true;
  bed.Step();
  EXPECT_NE(bed.GameId(), oldGame);
  EXPECT_FALSE(bed.main->IsGoOnGame);
  bed.Step(30);
  EXPECT_EQ(GameEntry::Entity().GetEntityGroup("Player")->EntityCount(), 1u);
  EXPECT_EQ(GameEntry::Entity().GetEntityGroup("MapCamera")->EntityCount(), 1u);
}

// Only a won game's continue goes on, to the next level; the pause screen of a game that is
// neither won nor paused any more takes no way on.
TEST(ProcedureMainTests, OnlyAWonGamesContinueGoesOnToTheNextLevel) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won);
    ProcedureMainTestBed bed;
    ASSERT_TRUE(bed.StepUntil([&] { return bed.main->CurrentGameForm() != nullptr; }));
    GameEntry::DataNode().SetData("Level.TargetLevel", 9002);
    if (won) {
      bed.FireNow<GameSuccessEventArgs>();
    } else {
      ASSERT_TRUE(bed.Call("GameForm", "OnPauseBtnClick"));
      ASSERT_TRUE(bed.StepUntil([&] { return bed.Form("ResultForm") != nullptr; }, 10));
      bed.main->StartGame();  // a revive or restart lands under the pause screen
    }
    bed.Step(3);
    if (won) {
      ASSERT_TRUE(bed.Call("ResultForm", "OnGoBtnClick"));
    } else {
      EXPECT_EQ(bed.Form("ResultForm"), nullptr) << "the new game keeps no pause screen of the old";
    }
    bed.Step(2);
    EXPECT_EQ(GameEntry::DataNode().GetData<int>("Level.TargetLevel"), won ? 9003 : 9002);
  }
}

// The dialog's cancel returns to the menu at the next update: entities hidden, the HUD closed,
// the menu scene next; a return event only lifts a pause. The left procedure hears no more
// game overs.
TEST(ProcedureMainTests, CancellingTheDialogReturnsToTheMenu) {
  ProcedureMainTestBed bed;
  ASSERT_TRUE(bed.StepUntil([&] { return Mode(bed).WifeCount() == 9; }));
  GameEntry::Base().PauseGame();
  bed.FireNow<ReturnToMenuEventArgs>();
  EXPECT_FALSE(GameEntry::Base().IsGamePaused());
  EXPECT_EQ(bed.Procedure(), "Zavrin::ProcedureMain");

  bed.FireNow<GameOverEventArgs>();
  ASSERT_TRUE(bed.StepUntil([&] { return bed.Form("TipsSmallForm") != nullptr; }));
  ASSERT_TRUE(bed.Call("TipsSmallForm", "OnCancelBtnClick"));
  EXPECT_TRUE(bed.main->isReturnToMenu);
  bed.Step();
  EXPECT_EQ(bed.Procedure(), "Zavrin::ProcedureChangeScene");
  EXPECT_EQ(GameEntry::Procedure().GetData("NextSceneId"), 1);
  EXPECT_FALSE(bed.main->isReturnToMenu);
  EXPECT_EQ(bed.main->CurrentGame(), nullptr);
  EXPECT_EQ(GameEntry::Entity().EntityCount(), 0u);
  EXPECT_EQ(GameEntry::Entity().LoadingEntityCount(), 0u);
  EXPECT_EQ(bed.Form("GameForm"), nullptr);

  bed.FireNow<GameOverEventArgs>();
  EXPECT_FALSE(bed.main->IsGameFailer);
  EXPECT_EQ(AndroidAdHelper::_procedureMain, bed.main);  // kept for the revive call
}

// A return asked for together with going on or a restart wins: the procedure that has been
// left starts no game into the menu scene.
TEST(ProcedureMainTests, AReturnTogetherWithANewGameLeavesNoGameBehind) {
  ProcedureMainTestBed bed;
  ASSERT_TRUE(bed.StepUntil([&] { return bed.main->CurrentGameForm() != nullptr; }));
  bed.main->RestartGame();
  bed.Step(20);
  bed.main->RestartGame();
  bed.Step(11);  // the restart is due in the next frame
  bed.main->IsGoOnGame = true;
  bed.main->isReturnToMenu = true;
  bed.Step();
  EXPECT_EQ(bed.Procedure(), "Zavrin::ProcedureChangeScene");
  EXPECT_EQ(bed.main->CurrentGame(), nullptr);
  EXPECT_FALSE(bed.main->IsRestartPending());
  bed.Step(30);
  EXPECT_EQ(GameEntry::Entity().GetEntityGroup("Player")->EntityCount(), 0u);
  EXPECT_EQ(GameEntry::Entity().LoadingEntityCount(), 0u);
}

// The pause screen is told how the game stands: after a game over it gives way to the game-over
// dialog; otherwise it stays as the pause screen. A success event opens it too.
TEST(ProcedureMainTests, TheResultFormIsToldWhetherTheGameWasLost) {
  struct Case {
    bool gameOver;
    bool bySuccessEvent;
    bool resultStays;
  };
  for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, true}}) {
    SCOPED_TRACE(c.gameOver * 2 + c.bySuccessEvent);
    ProcedureMainTestBed bed;
    ASSERT_TRUE(bed.StepUntil([&] { return bed.main->CurrentGameForm() != nullptr; }));
    if (c.gameOver) {
      bed.FireNow<GameOverEventArgs>();
      // The dialog stays up: a revive pressed on it would keep it away until its video pays.
      ASSERT_TRUE(bed.StepUntil([&] { return bed.Form("TipsSmallForm") != nullptr; }));
    }
    if (c.bySuccessEvent) {
      bed.FireNow<GameSuccessEventArgs>();
    } else {
      ASSERT_TRUE(bed.Call("GameForm", "OnPauseBtnClick"));
      EXPECT_TRUE(bed.main->IsGamePause);
    }
    ASSERT_TRUE(bed.StepUntil([&] { return bed.main->CurrentResultForm() != nullptr; }, 30));
    bed.Step(3);
    EXPECT_EQ(bed.Form("ResultForm") != nullptr, c.resultStays);
    EXPECT_EQ(bed.Form("TipsSmallForm") != nullptr, !c.resultStays);
  }
}

}  // namespace
}  // namespace Zavrin
