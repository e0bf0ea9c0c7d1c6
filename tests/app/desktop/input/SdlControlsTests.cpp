#include <gtest/gtest.h>

#include <set>

#include "app/desktop/input/SdlControls.h"
#include "app/input/ControlBindings.h"

namespace Zavrin::Desktop {
namespace {

// Every key and pad button a binding names must be reachable from SDL, or the binding would
// work in the browser and silently not in the window.
TEST(SdlControls, EveryBoundKeyAndPadButtonHasItsSdlName) {
  std::set<App::Key> keys;
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    if (const auto key = KeyOfScancode(static_cast<SDL_Scancode>(code))) {
      EXPECT_TRUE(keys.insert(*key).second) << "two scancodes for one key";
    }
  }
  for (const App::KeyControl& binding : App::KeyControls) EXPECT_TRUE(keys.contains(binding.key));
  for (const App::KeyAxis& binding : App::KeyAxes) EXPECT_TRUE(keys.contains(binding.key));
  for (const App::KeyControl& binding : App::KeyNavigation) EXPECT_TRUE(keys.contains(binding.key));
  EXPECT_FALSE(KeyOfScancode(SDL_SCANCODE_Q).has_value());

  std::set<App::PadButton> buttons;
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    if (const auto ours = PadButtonOfSdl(static_cast<SDL_GameControllerButton>(button)))
      buttons.insert(*ours);
  }
  for (const App::PadControl& binding : App::PadControls) EXPECT_TRUE(buttons.contains(binding.button));
  for (const App::PadAxisButton& binding : App::PadAxisButtons) EXPECT_TRUE(buttons.contains(binding.button));
  for (const App::PadControl& binding : App::PadNavigation) EXPECT_TRUE(buttons.contains(binding.button));
  EXPECT_EQ(PadButtonOfSdl(SDL_CONTROLLER_BUTTON_A), App::PadButton::A);
  EXPECT_EQ(PadButtonOfSdl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), App::PadButton::DpadRight);
}

TEST(SdlControls, PadAxesSpanMinusOneToOne) {
  EXPECT_FLOAT_EQ(PadAxisUnit(0), 0.0f);
  EXPECT_FLOAT_EQ(PadAxisUnit(32767), 1.0f);
  EXPECT_FLOAT_EQ(PadAxisUnit(-32768), -1.0f);
  EXPECT_NEAR(PadAxisUnit(-16384), -0.5f, 1e-3f);
}

}  // namespace
}  // namespace Zavrin::Desktop
