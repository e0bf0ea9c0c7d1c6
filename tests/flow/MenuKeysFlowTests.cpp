// The menus as a keyboard or pad player meets them in the window: the first Enter acts, and
// presses made while the start button's advertisement covers the level form are kept.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "GameFlow.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiNavigator.h"
#include "game/Platform/AdComponent.h"

namespace Zavrin {
namespace {

/// How long a window's simulated advertisements stay, as the program sets it.
constexpr double WindowAdSeconds = 1.5;

/// A key tap: the button held for a frame, then let go for one.
void Press(Testing::GameFlow& game, std::string_view button) {
  Engine::InputState& input = game.World().GetSystem<Engine::UISystem>().GetInput();
  input.SetButton(button, true);
  game.Step();
  input.SetButton(button, false);
  game.Step();
}

std::string Focused(Testing::GameFlow& game) {
  const Engine::UiNavigator& navigator = game.World().GetSystem<Engine::UISystem>().GetNavigator();
  return navigator.IsShown() ? navigator.GetFocused()->GetObject().GetName() : "";
}

TEST(MenuKeysFlowTests, EnterOnTheMenuStartsAndEnterOnTheLevelFormEntersAGame) {
  Testing::GameFlow game;
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));
  game.Step(30);  // the menu faded in
  Press(game, Engine::NavigationButtons::Submit);
  ASSERT_TRUE(game.StepUntilForm("LevelForm", 120)) << "the first Enter presses start";
  game.Step(30);
  Press(game, Engine::NavigationButtons::Submit);
  EXPECT_TRUE(game.StepUntilProcedure("ProcedureChangeScene", 120)) << "and the next one enters level 1";
}

TEST(MenuKeysFlowTests, ArrowsPressedUnderTheStartAdvertisementMoveTheFocusOnceItCloses) {
  Testing::GameFlow game;
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));
  GameEntry::Ad().UseSimulatedNativeLayer(WindowAdSeconds);
  ASSERT_TRUE(game.Call("MenuForm", "OnStartGameBtnClick"));
  ASSERT_TRUE(game.StepUntilForm("LevelForm"));
  game.Step(12);  // a fifth of a second: a quick player
  ASSERT_TRUE(GameEntry::Ad().Screen().Shown()) << "the start button's interstitial covers the form";
  Press(game, Engine::NavigationButtons::Down);  // shows the focus, on the enter button
  game.Step(16);
  Press(game, Engine::NavigationButtons::Left);
  ASSERT_TRUE(game.StepUntil([] { return !GameEntry::Ad().Screen().Shown(); }, 180));
  game.Step(5);
  EXPECT_EQ(Focused(game), "ReturnButton") << "both presses were played once the form could be reached";
  EXPECT_NE(game.Form("LevelForm"), nullptr);
}

}  // namespace
}  // namespace Zavrin
