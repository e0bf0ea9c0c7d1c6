#include "engine/ui/UiNavigator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// A menu on a 1280 x 720 screen:   Start   Sound
//                                  Exit
//                                           Back (cancel)
class UiNavigatorTest : public ::testing::Test {
 protected:
  UiNavigatorTest() : canvas(scene.MakeCanvas("Canvas")) {
    start = &AddButton("Start", {400, 400});
    sound = &AddButton("Sound", {800, 420});
    exit = &AddButton("Exit", {400, 250});
    back = &AddButton("Back", {900, 60});
    back->SetIsCancel(true);
  }

  Button& AddButton(const std::string& name, Vec2 min, Object* parent = nullptr) {
    Object& object =
        scene.MakeImage(name, parent != nullptr ? *parent : canvas.GetObject(), min, {200, 80}).GetObject();
    auto& button = object.AddComponent<Button>();
    button.OnClick().AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  /// One frame with a navigation button pressed, then one with it let go.
  void Press(std::string_view name) {
    scene.ui.GetInput().SetButton(name, true);
    scene.world.Step(0.02f);
    scene.ui.GetInput().SetButton(name, false);
    scene.world.Step(0.02f);
  }
  std::string Focused() const {
    const Selectable* focused = scene.ui.GetNavigator().GetFocused();
    return focused != nullptr ? focused->GetObject().GetName() : "";
  }

  UiTestScene scene;
  Canvas& canvas;
  Button* start = nullptr;
  Button* sound = nullptr;
  Button* exit = nullptr;
  Button* back = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(UiNavigatorTest, TheFirstPressShowsTheFocusThenDirectionsMoveItToTheNearestThatWay) {
  EXPECT_FALSE(scene.ui.GetNavigator().IsShown());
  Press(NavigationButtons::Down);
  EXPECT_EQ(Focused(), "Start") << "the first control in drawing order, not moved yet";
  EXPECT_TRUE(scene.ui.GetNavigator().IsShown());

  struct Step {
    std::string_view press;
    const char* focused;
  };
  for (const Step& step : {Step{NavigationButtons::Right, "Sound"}, Step{NavigationButtons::Right, "Sound"},
                           Step{NavigationButtons::Down, "Back"}, Step{NavigationButtons::Left, "Exit"},
                           Step{NavigationButtons::Up, "Start"}, Step{NavigationButtons::Down, "Exit"}}) {
    Press(step.press);
    EXPECT_EQ(Focused(), step.focused) << "after " << step.press;
  }
  EXPECT_TRUE(clicks.empty());
  Press(NavigationButtons::Submit);
  EXPECT_EQ(clicks, std::vector<std::string>{"Exit"});

  // Held down, a press counts once.
  scene.ui.GetInput().SetButton(NavigationButtons::Submit, true);
  for (int i = 0; i < 5; ++i) scene.world.Step(0.02f);
  scene.ui.GetInput().SetButton(NavigationButtons::Submit, false);
  scene.world.Step(0.02f);
  EXPECT_EQ(clicks.size(), 2u);

  // A finger or the mouse hides the focus; the next key shows it where it was.
  scene.Click({10, 10});
  EXPECT_FALSE(scene.ui.GetNavigator().IsShown());
  Press(NavigationButtons::Up);
  EXPECT_EQ(Focused(), "Exit");
  EXPECT_TRUE(scene.ui.GetNavigator().IsShown());
}

// Enter on a screen with a default button presses it at once; a screen without one shows
// its focus first, and a first arrow press only shows it, on the default when there is one.
TEST_F(UiNavigatorTest, TheFirstSubmitPressesTheDefaultButtonAndOnlyShowsAnyOtherFocus) {
  Press(NavigationButtons::Submit);
  EXPECT_TRUE(clicks.empty()) << "no default: the first Enter shows the focus";
  EXPECT_EQ(Focused(), "Start");
  EXPECT_TRUE(scene.ui.GetNavigator().IsShown());

  struct Case {
    std::string_view firstPress;
    std::vector<std::string> clicked;
  };
  for (const Case& c : {Case{NavigationButtons::Submit, {"Sound"}}, Case{NavigationButtons::Down, {}}}) {
    clicks.clear();
    sound->SetIsDefault(true);
    scene.ui.GetNavigator().SetFocused(nullptr);
    scene.Click({10, 10});  // the pointer hides the focus; the keys start again
    Press(c.firstPress);
    EXPECT_EQ(Focused(), "Sound") << c.firstPress << ": the focus starts on the default, not the first";
    EXPECT_TRUE(scene.ui.GetNavigator().IsShown()) << c.firstPress;
    EXPECT_EQ(clicks, c.clicked) << c.firstPress;
  }
  // A default on a canvas under a dialog does not take the focus from the dialog's first button.
  Canvas& popup = scene.MakeCanvas("Popup", 10, &canvas.GetObject());
  popup.SetOverrideSorting(true);
  popup.GetObject().GetComponent<RectTransform>()->StretchOverParent();
  Object& backdrop = scene.MakeImage("Backdrop", popup.GetObject(), {0, 0}, {1280, 720}).GetObject();
  AddButton("Revive", {300, 300}, &backdrop);
  clicks.clear();
  scene.ui.GetNavigator().SetFocused(nullptr);
  scene.Click({10, 10});
  Press(NavigationButtons::Submit);
  EXPECT_EQ(Focused(), "Revive");
  EXPECT_TRUE(clicks.empty()) << "a dialog without a default asks for its choice to be seen first";
}

// While something covers every control (a form not loaded yet, an advertisement over all),
// presses wait and are played, in order, once a control can be pressed: none is lost.
TEST_F(UiNavigatorTest, PressesWhileEverythingIsCoveredWaitForTheControls) {
  Canvas& overlay = scene.MakeCanvas("Overlay", 1000, &canvas.GetObject());
  overlay.SetOverrideSorting(true);
  overlay.GetObject().GetComponent<RectTransform>()->StretchOverParent();
  Object& cover = scene.MakeImage("Cover", overlay.GetObject(), {0, 0}, {1280, 720}).GetObject();
  const auto uncover = [&] {
    cover.SetActive(false);
    for (int i = 0; i < 5; ++i) scene.world.Step(0.02f);
  };

  Press(NavigationButtons::Down);  // shows the focus on Start
  Press(NavigationButtons::Right);
  Press(NavigationButtons::Submit);
  EXPECT_EQ(Focused(), "");
  EXPECT_TRUE(clicks.empty()) << "nothing can be pressed under the cover";
  uncover();
  EXPECT_EQ(Focused(), "Sound") << "shown on Start, then moved right";
  EXPECT_EQ(clicks, std::vector<std::string>{"Sound"});

  // Too old: a press long before the cover goes is let go, and so is one before a pointer press.
  struct Case {
    const char* what;
    std::function<void()> beforeUncovering;
  };
  for (const Case& c : {Case{"waited too long",
                             [&] {
                               for (double waited = 0.0; waited <= UiNavigator::PressWaitSeconds;
                                    waited += 0.02)
                                 scene.world.Step(0.02f);
                             }},
                        Case{"a pointer pressed since", [&] {
                               scene.Click({10, 10});
                             }}}) {
    clicks.clear();
    scene.ui.GetNavigator().SetFocused(nullptr);
    scene.Click({10, 10});
    cover.SetActive(true);
    Press(NavigationButtons::Submit);
    c.beforeUncovering();
    uncover();
    EXPECT_EQ(Focused(), "") << c.what;
    EXPECT_FALSE(scene.ui.GetNavigator().IsShown()) << c.what;
    EXPECT_TRUE(clicks.empty()) << c.what;
  }
}

// The level form's bottom row: two buttons either side of the middle card's line, each just
// outside 45 degrees of straight down, are still reached from that card.
TEST(UiNavigatorCone, ButtonsEitherSideBelowACardAreReachedFromIt) {
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  const auto add = [&](const char* name, Vec2 min) -> Button& {
    return scene.MakeImage(name, canvas.GetObject(), min, {200, 80}).GetObject().AddComponent<Button>();
  };
  Button& card = add("Card5", {540, 300});
  add("Card4", {140, 300});
  add("Back", {330, 100});
  add("Enter", {750, 100});
  const auto press = [&](std::string_view name) {
    scene.ui.GetInput().SetButton(name, true);
    scene.world.Step(0.02f);
    scene.ui.GetInput().SetButton(name, false);
    scene.world.Step(0.02f);
  };
  const auto focused = [&] {
    const Selectable* now = scene.ui.GetNavigator().GetFocused();
    return now != nullptr ? now->GetObject().GetName() : std::string();
  };
  press(NavigationButtons::Down);  // shows the focus on the first control
  ASSERT_EQ(scene.ui.GetNavigator().GetFocused(), &card);
  press(NavigationButtons::Down);
  EXPECT_EQ(focused(), "Back") << "the nearer of the two, by the same score as inside the cone";
  press(NavigationButtons::Right);
  EXPECT_EQ(focused(), "Enter");
  press(NavigationButtons::Up);
  EXPECT_EQ(focused(), "Card5") << "and back up from the other side";
  press(NavigationButtons::Left);
  EXPECT_EQ(focused(), "Card4") << "a control inside 45 degrees still wins over the wider cone";
}

TEST_F(UiNavigatorTest, WhatAFingerCouldNotPressIsSkippedAndCancelPressesTheTopmostWayBack) {
  // A dialog over the menu, on a canvas that draws on top: its dimmed backdrop takes every
  // touch, so only its own two buttons can be pressed.
  Canvas& popup = scene.MakeCanvas("Popup", 10, &canvas.GetObject());
  popup.SetOverrideSorting(true);
  popup.GetObject().GetComponent<RectTransform>()->StretchOverParent();
  Object& backdrop = scene.MakeImage("Backdrop", popup.GetObject(), {0, 0}, {1280, 720}).GetObject();
  AddButton("Yes", {300, 300}, &backdrop);
  AddButton("No", {800, 300}, &backdrop).SetIsCancel(true);
  Press(NavigationButtons::Down);
  EXPECT_EQ(Focused(), "Yes") << "the dialog's first button, not the menu's";
  for (std::string_view press : {NavigationButtons::Down, NavigationButtons::Up, NavigationButtons::Left}) {
    Press(press);
    EXPECT_EQ(Focused(), "Yes") << "nothing reachable that way: " << press;
  }
  Press(NavigationButtons::Right);
  EXPECT_EQ(Focused(), "No");
  Press(NavigationButtons::Cancel);
  EXPECT_EQ(clicks, std::vector<std::string>{"No"}) << "the dialog's way back, not the menu's";

  // The dialog closes: the menu's way back, and a focus on what is left.
  backdrop.SetActive(false);
  scene.world.Step(0.02f);
  EXPECT_EQ(Focused(), "") << "the focused button went with its dialog";
  Press(NavigationButtons::Cancel);
  EXPECT_EQ(clicks, (std::vector<std::string>{"No", "Back"}));
  start->SetInteractable(false);
  Press(NavigationButtons::Right);
  EXPECT_EQ(Focused(), "Sound") << "a control that can not be operated is passed over";
}

TEST_F(UiNavigatorTest, TogglesFlipSlidersMoveAndAStickInReachKeepsTheDirections) {
  Object& toggleObject = scene.MakeImage("Guide", canvas.GetObject(), {400, 600}, {200, 60}).GetObject();
  Toggle& toggle = toggleObject.AddComponent<Toggle>();
  Object& sliderObject = scene.MakeImage("Volume", canvas.GetObject(), {800, 600}, {300, 40}).GetObject();
  Slider& slider = sliderObject.AddComponent<Slider>();
  slider.SetValue(0.5f);

  Press(NavigationButtons::Up);  // shows the focus on Start
  Press(NavigationButtons::Up);
  EXPECT_EQ(Focused(), "Guide");
  Press(NavigationButtons::Submit);
  EXPECT_TRUE(toggle.IsOn());
  Press(NavigationButtons::Right);
  EXPECT_EQ(Focused(), "Volume");
  Press(NavigationButtons::Right);
  EXPECT_NEAR(slider.GetValue(), 0.6f, 1e-5f) << "left and right move a slider's value";
  Press(NavigationButtons::Left);
  Press(NavigationButtons::Left);
  EXPECT_NEAR(slider.GetValue(), 0.4f, 1e-5f);
  EXPECT_EQ(Focused(), "Volume");

  // A game in play: the stick's directions are the creature's.
  Object& stick = scene.MakeImage("Joystick", canvas.GetObject(), {20, 20}, {240, 240}).GetObject();
  stick.AddComponent<VirtualJoystick>();
  Press(NavigationButtons::Down);
  Press(NavigationButtons::Submit);
  EXPECT_EQ(Focused(), "Volume");
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace Engine
