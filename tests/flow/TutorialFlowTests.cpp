// A first game opens with the tutorial over the HUD. A player reading it can not steer, so the
// game waits for them: no hunger, no monster's bite until the panel is closed.

#include <gtest/gtest.h>

#include "GameFlow.h"
#include "game/Entity/Player.h"
#include "game/Entity/PlayerData.h"

namespace Zavrin {
namespace {

TEST(TutorialFlowTests, TheGameWaitsWhileTheFirstGamesTutorialIsReadAndGoesOnWhenItCloses) {
  Testing::GameFlow game;
  Player* player = game.EnterAGame(/*keepTheTutorial=*/true);
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(game.TutorialShown());
  game.Step(30);  // the HUD has faded in
  const double before = game.World().GetTime().time;
  const int sp = player->GetPlayerData()->Sp();
  const int hp = player->GetPlayerData()->HP();
  game.Step(60 * 60);  // a slow reader: a minute on the pages
  EXPECT_EQ(game.World().GetTime().time, before) << "the game clock stood still";
  EXPECT_EQ(player->GetPlayerData()->Sp(), sp) << "no hunger while reading";
  EXPECT_EQ(player->GetPlayerData()->HP(), hp) << "nothing bit while reading";
  EXPECT_EQ(game.Form("TipsSmallForm"), nullptr) << "no game over over the tutorial";

  ASSERT_TRUE(game.Call("GameForm", "OnNewGuideCloseBtnClick"));
  game.Step(60);
  EXPECT_GT(game.World().GetTime().time, before + 0.9) << "closed: the game goes on";

  // The help button's tutorial waits for its reader too.
  ASSERT_TRUE(game.Call("GameForm", "OnGuideBtnClick"));
  game.Step(2);
  const double reopened = game.World().GetTime().time;
  game.Step(120);
  EXPECT_EQ(game.World().GetTime().time, reopened);
  ASSERT_TRUE(game.Call("GameForm", "OnNewGuideCloseBtnClick"));
  game.Step(2);
  EXPECT_GT(game.World().GetTime().time, reopened);
}

}  // namespace
}  // namespace Zavrin
