/*
 * Plays a game through the flow host and checks what ads do to it: a HUD button asks for a video,
 * the ad layer answers some steps later, and the player's progress rises. Where a test needs a
 * particular ad layer, it installs it after entering the game and before pressing the button. The
 * last test involves no video and calls the native helper's revive directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "flow/GameFlow.h"
#include "framework/log/Log.h"
#include "game/Entity/Player.h"
#include "game/Entity/PlayerData.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/AndroidAdHelper.h"
#include "game/Platform/SimulatedAdOverlay.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/support/ScriptedNativeLayer.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;

// Level and experience as one number, so a grant that levels up still counts.
long long Progress(const Player& player) {
  // Level 1 with 900 experience gives 1000900 and level 2 with 0 gives 2000000, so the number
  // rises across a level-up. This holds while the experience stays below 1000000.
  const auto& data = player.GetPlayerData();
  return static_cast<long long>(data->Level()) * 1000000 + data->Exp();
}

TEST(AdRewardFlowTests, AWatchedVideoIsDrawnAboveEveryFormUntilItPaysOut) {
  Testing::GameFlow game;
  Player* player = game.EnterAGame();
  ASSERT_NE(player, nullptr);
  // With 0.5 the video outlasts the first 20 steps below and ends within the next 20, so this
  // value and those step counts have to be changed together.
  GameEntry::Ad().UseSimulatedNativeLayer(0.5);
  const long long before = Progress(*player);
  ASSERT_TRUE(game.Call("GameForm", "OnAddExpBtnClick"));
  Engine::Object* overlay = game.World().Find(MyGameNameSpace::SimulatedAdOverlay::RootName);
  ASSERT_NE(overlay, nullptr);
  for (const Engine::Canvas* canvas : game.World().FindComponents<Engine::Canvas>()) {
    // The overlay's own canvas would be compared with itself and fail the strict less-than.
    if (&canvas->GetObject() == overlay) continue;
    EXPECT_LT(canvas->GetEffectiveSortingOrder(), overlay->GetComponent<Engine::Canvas>()->GetSortingOrder())
        << canvas->GetObject().GetName();
  }
  game.Step(20);
  EXPECT_EQ(Progress(*player), before) << "nothing paid while the video plays";
  game.Step(20);
  EXPECT_GT(Progress(*player), before);
  // The grant levels the creature up, and a level-up shows an interstitial for a moment.
  Engine::Object* shown = game.World().Find(MyGameNameSpace::SimulatedAdOverlay::RootName);
  ASSERT_NE(shown, nullptr) << "the level-up's interstitial";
  const auto* text = shown->GetTransform().Find("Text")->GetObject().GetComponent<Engine::Text>();
  EXPECT_EQ(text->GetText(),
            GameEntry::Localization().GetString(MyGameNameSpace::SimulatedAdOverlay::InterstitialTextKey, 2))
      << "in the display language";
  game.Step(100);
  EXPECT_EQ(game.World().Find(MyGameNameSpace::SimulatedAdOverlay::RootName), nullptr);
}

// The HUD's experience video pays out through the simulated layer; with simulated rewards on it
// pays even when the phone's native call fails, and the failure is told.
TEST(AdRewardFlowTests, TheHudsExperienceVideoPaysOutThroughTheSimulatedLayer) {
  // Ends with the text given to FailEveryCall below, so the two must stay the same.
  constexpr const char* failure =
      "调用Android层参数为【10001;】的方法【ShowRewardedVideoAd】时发生错误：no ad service";
  for (const bool nativeFails : {false, true}) {
    SCOPED_TRACE(nativeFails ? "the native call fails" : "the simulated layer");
    Testing::GameFlow game;
    Player* player = game.EnterAGame();
    ASSERT_NE(player, nullptr);
    if (nativeFails) {
      auto native = std::make_shared<Testing::ScriptedNativeLayer>();
      native->FailEveryCall("no ad service");
      GameEntry::Ad().SetNativeLayer(native);
      GameEntry::Ad().m_SimulatedRewards = true;
    }
    const long long before = Progress(*player);
    Framework::TestLogSink log;
    ASSERT_TRUE(game.Call("GameForm", "OnAddExpBtnClick"));
    game.Step(3);
    EXPECT_GT(Progress(*player), before);
    // Covers both runs: the warning must appear when the native call fails and must be absent
    // otherwise.
    EXPECT_EQ(log.Contains(LogLevel::Warning, failure), nativeFails);
  }
}

TEST(AdRewardFlowTests, TheNativeReviveRestartsTheRunningGame) {
  Testing::GameFlow game;
  ASSERT_NE(game.EnterAGame(), nullptr);
  auto* procedure = GameEntry::Procedure().GetProcedure<ProcedureMain>();
  ASSERT_NE(procedure, nullptr);
  ASSERT_EQ(AndroidAdHelper::_procedureMain, procedure) << "the main procedure hands itself over on enter";
  auto* helper = game.World().FindComponent<AndroidAdHelper>(true);
  ASSERT_NE(helper, nullptr);
  // The call itself only leaves the restart pending. The procedure carries it out during later
  // steps, hence the wait of up to 60.
  helper->Relife();
  EXPECT_TRUE(procedure->IsRestartPending());
  EXPECT_TRUE(game.StepUntil([&] { return !procedure->IsRestartPending(); }, 60));
}

}  // namespace
}  // namespace Zavrin
