/*
 * Checks the functions that translate SDL's scancodes, pad buttons, axis values and key events
 * into the game's own terms. The first test runs through SDL's whole range of codes, collects what
 * the translation returns and then looks up each binding table's entries in the result. The others
 * feed chosen values, the ends of the axis range among them, and compare the answers. No window or
 * SDL start-up is needed, as the functions are called directly.
 */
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
      // The insert fails on a key already seen. With no key twice, the size check below shows that
      // KeyCount different keys were reached.
      EXPECT_TRUE(keys.insert(*key).second) << "two scancodes for one key";
    }
  }
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(App::KeyCount)) << "every key the game knows";
  for (const App::KeyControl& binding : App::KeyControls) EXPECT_TRUE(keys.contains(binding.key));
  for (const App::KeyAxis& binding : App::KeyAxes) EXPECT_TRUE(keys.contains(binding.key));
  for (const App::KeyControl& binding : App::KeyNavigation) EXPECT_TRUE(keys.contains(binding.key));
  EXPECT_FALSE(KeyOfScancode(SDL_SCANCODE_Q).has_value());

  std::set<App::PadButton> buttons;
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    // Buttons without a counterpart are skipped; only those that the binding tables name have to
    // be present.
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
  // The 16-bit range is lopsided, yet both ends must give a whole unit. Dividing by 32767 alone
  // would give about -1.00003 here, and by 32768 about 0.99997 above.
  EXPECT_FLOAT_EQ(PadAxisUnit(-32768), -1.0f);
  EXPECT_NEAR(PadAxisUnit(-16384), -0.5f, 1e-3f);
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode key, Uint16 mod, Uint8 repeat) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = key;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat;
  return event;
}

TEST(SdlControls, F11AndAltEnterSwitchFullScreenOnlyWhenPressed) {
  struct Case {
    SDL_Event event;
    bool toggles;
  };
  const Case cases[] = {
      {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE, 0), true},
      {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 0), true},
      {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0), true},
      {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE, 0), false},  // Enter presses buttons
      {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LCTRL, 0), false},
      {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE, 1), false},  // held down: once only
      {KeyEvent(SDL_KEYUP, SDL_SCANCODE_F11, KMOD_NONE, 0), false},
      {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F10, KMOD_NONE, 0), false},
  };
  for (const Case& c : cases) {
    // All cases share this line, so the message spells out the event to show which one failed.
    EXPECT_EQ(IsFullscreenToggle(c.event), c.toggles)
        << SDL_GetScancodeName(c.event.key.keysym.scancode) << " mod " << c.event.key.keysym.mod << " type "
        << c.event.type << " repeat " << int{c.event.key.repeat};
  }
}

}  // namespace
}  // namespace Zavrin::Desktop
