// The simulated advertisements as a player meets them in the window: a rewarded video takes every
// touch until it has paid, and its reward reaches the form that asked for it.

#include <gtest/gtest.h>

#include <string_view>

#include "GameFlow.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/setting/SettingManager.h"
#include "game/Platform/AdComponent.h"

namespace Zavrin {
namespace {

/// A click (press, then release a frame later) at the middle of a widget of an open form.
bool ClickOn(Testing::GameFlow& game, std::string_view logic, std::string_view path) {
  Framework::UIFormLogic* form = game.Form(logic);
  if (form == nullptr) return false;
  Engine::Transform* widget = form->GetObject().GetTransform().Find(path);
  auto* rect = widget != nullptr ? widget->GetObject().GetComponent<Engine::RectTransform>() : nullptr;
  if (rect == nullptr) return false;
  Engine::InputState& input = game.World().GetSystem<Engine::UISystem>().GetInput();
  input.SetPointer(1, rect->GetScreenRect().Center(), true);
  game.Step();
  input.SetPointer(1, rect->GetScreenRect().Center(), false);
  game.Step();
  input.RemovePointer(1);
  return true;
}

TEST(AdvertisementFlowTests, AClickUnderTheLevelVideoReachesNothingAndTheVideoUnlocksItsLevel) {
  Testing::GameFlow game;
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));
  GameEntry::Ad().UseSimulatedNativeLayer(1.0);
  ASSERT_TRUE(game.Call("MenuForm", "OnStartGameBtnClick"));
  ASSERT_TRUE(game.StepUntilForm("LevelForm"));
  // The start button's interstitial takes the touches too, until it closes by itself.
  ASSERT_TRUE(GameEntry::Ad().Screen().Shown());
  ASSERT_TRUE(game.StepUntil([] { return !GameEntry::Ad().Screen().Shown(); }, 180));
  ASSERT_FALSE(GameEntry::Setting().GetBool("Setting.SkinId9002", false));

  ASSERT_TRUE(ClickOn(game, "LevelForm", "SkinList/9002/LockBg"));
  ASSERT_EQ(GameEntry::Ad().LastRewardKey(), "9002") << "the lock asked for its video";
  ASSERT_TRUE(GameEntry::Ad().Screen().Shown());
  // The enter button lies under the video: the click must not start a game.
  ASSERT_TRUE(ClickOn(game, "LevelForm", "EnterButton"));
  ASSERT_TRUE(game.StepUntil([] { return !GameEntry::Ad().Screen().Shown(); }, 120));
  game.Step(5);
  EXPECT_EQ(game.Procedure(), "ProcedureMenu");
  EXPECT_NE(game.Form("LevelForm"), nullptr);
  EXPECT_TRUE(GameEntry::Setting().GetBool("Setting.SkinId9002", false))
      << "the watched video unlocked its level";
  EXPECT_EQ(GameEntry::Ad().UnclaimedRewards(), 0);

  // Once it has closed, the enter button takes clicks again.
  ASSERT_TRUE(ClickOn(game, "LevelForm", "EnterButton"));
  EXPECT_TRUE(game.StepUntilProcedure("ProcedureChangeScene", 30));
}

}  // namespace
}  // namespace Zavrin
