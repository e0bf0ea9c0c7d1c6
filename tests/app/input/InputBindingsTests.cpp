#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/input/ControlBindings.h"
#include "app/input/PointerMapping.h"

namespace Zavrin::App {
namespace {

using Engine::Vec2;

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(InputBindings, KeysPressTheNamedControlsAndPushTheStick) {
  struct Case {
    Key key;
    std::optional<std::string_view> control;
    std::optional<Vec2> axis;
  };
  const Case cases[] = {
      {Key::J, ControlNames::Attack, {}}, {Key::K, ControlNames::Pickup, {}},
      {Key::L, ControlNames::Wife, {}},   {Key::Space, ControlNames::Up, {}},
      {Key::C, ControlNames::Down, {}},   {Key::Escape, {}, {}},  // the way back: on the HUD, pause
      {Key::W, {}, Vec2(0, 1)},           {Key::Up, {}, Vec2(0, 1)},
      {Key::S, {}, Vec2(0, -1)},          {Key::Down, {}, Vec2(0, -1)},
      {Key::A, {}, Vec2(-1, 0)},          {Key::Left, {}, Vec2(-1, 0)},
      {Key::D, {}, Vec2(1, 0)},           {Key::Right, {}, Vec2(1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    EXPECT_EQ(ControlOfKey(c.key), c.control);
    EXPECT_EQ(AxisOfKey(c.key), c.axis);
  }
}

TEST(InputBindings, PadButtonsPressTheSameControlsAsTheKeys) {
  std::set<std::string_view> keyControls;
  for (const KeyControl& binding : KeyControls) keyControls.insert(binding.control);
  std::set<std::string_view> padControls;
  for (const PadControl& binding : PadControls) padControls.insert(binding.control);
  keyControls.insert(ControlNames::Pause);  // Esc reaches it as the HUD's way back
  EXPECT_EQ(padControls, keyControls);
  EXPECT_EQ(ControlOfPadButton(PadButton::A), ControlNames::Attack);
  EXPECT_EQ(AxisOfPadButton(PadButton::DpadLeft), Vec2(-1, 0));
  EXPECT_FALSE(ControlOfPadButton(PadButton::Guide).has_value());
}

TEST(InputBindings, HeldPushesAddUpAndReachNoFurtherThanTheStick) {
  struct Case {
    std::vector<Vec2> pushes;
    Vec2 axes;
  };
  const Case cases[] = {
      {{}, {0, 0}},
      {{{0, 1}}, {0, 1}},
      {{{0, 1}, {0, -1}}, {0, 0}},               // W and S cancel
      {{{0, 1}, {0, 1}}, {0, 1}},                // W and the up arrow
      {{{0, 1}, {1, 0}}, {0.70711f, 0.70711f}},  // diagonal: the rim of the stick
      {{{0.3f, 0.0f}, {0.0f, 0.4f}}, {0.3f, 0.4f}},
  };
  for (const Case& c : cases) ExpectNear(CombineAxes(c.pushes), c.axes);
}

TEST(InputBindings, PadStickHasADeadZoneAndPointsUpForward) {
  ExpectNear(PadStickAxes(0, 0), {0, 0});
  ExpectNear(PadStickAxes(0.09f, -0.09f), {0, 0});  // inside the dead zone
  ExpectNear(PadStickAxes(1, 0), {1, 0});
  ExpectNear(PadStickAxes(0, -1), {0, 1});  // pushed away from the player: forward
  ExpectNear(PadStickAxes(0, 1), {0, -1});
  ExpectNear(PadStickAxes(0, 3), {0, -1});  // a pad reporting beyond its range reaches no further
  const Vec2 half = PadStickAxes(0, -0.5f);
  EXPECT_NEAR(half.y, (0.5f - PadDeadZone) / (1.0f - PadDeadZone), 1e-3f);
}

TEST(PointerMapping, WindowPointsLandOnScreenPixelsWithYUp) {
  struct Case {
    Vec2 window;
    Vec2 windowSize;
    Vec2 screenSize;
    Vec2 screen;
  };
  const Case cases[] = {
      {{0, 0}, {1280, 720}, {1280, 720}, {0.5f, 719.5f}},        // top-left pixel
      {{1279, 719}, {1280, 720}, {1280, 720}, {1279.5f, 0.5f}},  // bottom-right pixel
      {{640, 360}, {1280, 720}, {1280, 720}, {640.5f, 359.5f}},
      {{320, 180}, {640, 360}, {1280, 720}, {641, 359}},  // a window of half the drawable's pixels
  };
  for (const Case& c : cases) ExpectNear(WindowToScreen(c.window, c.windowSize, c.screenSize), c.screen);
  // A minimised window (no size) gives finite positions, never a division by zero.
  const Vec2 minimised = WindowToScreen({10, 10}, {0, 0}, {1280, 720});
  EXPECT_TRUE(std::isfinite(minimised.x) && std::isfinite(minimised.y));
}

TEST(PointerMapping, TouchFractionsLandOnScreenPixels) {
  ExpectNear(TouchToScreen({0, 0}, {1280, 720}), {0, 720});
  ExpectNear(TouchToScreen({1, 1}, {1280, 720}), {1280, 0});
  ExpectNear(TouchToScreen({0.25f, 0.75f}, {1280, 720}), {320, 180});
  ExpectNear(TouchToScreen({-0.5f, 1.5f}, {1280, 720}), {0, 0});
}

// Menus by keys and by pad: the same moves, presses and way back.
TEST(InputBindings, ArrowsWasdEnterAndEscapeDriveTheMenusAsTheDpadAAndBDo) {
  namespace Nav = Engine::NavigationButtons;
  struct Case {
    Key key;
    PadButton button;
    std::string_view navigation;
  };
  for (const Case& c :
       {Case{Key::Up, PadButton::DpadUp, Nav::Up}, Case{Key::S, PadButton::DpadDown, Nav::Down},
        Case{Key::A, PadButton::DpadLeft, Nav::Left}, Case{Key::Right, PadButton::DpadRight, Nav::Right},
        Case{Key::Enter, PadButton::A, Nav::Submit}, Case{Key::Escape, PadButton::B, Nav::Cancel}}) {
    SCOPED_TRACE(c.navigation);
    EXPECT_EQ(NavigationOfKey(c.key), c.navigation);
    EXPECT_EQ(NavigationOfPadButton(c.button), c.navigation);
  }
  EXPECT_FALSE(NavigationOfKey(Key::J).has_value());
  EXPECT_FALSE(NavigationOfPadButton(PadButton::X).has_value());
  // Every control a key or pad button presses shows a hint for both.
  std::set<std::string_view> hinted;
  for (const ControlHint& hint : ControlHints) {
    if (!hint.key.empty() && !hint.pad.empty()) hinted.insert(hint.control);
  }
  for (const PadControl& binding : PadControls)
    EXPECT_TRUE(hinted.contains(binding.control)) << binding.control;
}

}  // namespace
}  // namespace Zavrin::App
