#pragma once

#include <optional>
#include <utility>

#include "app/input/Keys.h"

namespace Zavrin::Web {

/// The browser's names (KeyboardEvent.code) for the keys the game binds, by place as SDL's
/// scancodes are.
inline constexpr std::pair<const char*, App::Key> BrowserKeyCodes[] = {
    {"KeyW", App::Key::W},         {"KeyA", App::Key::A},
    {"KeyS", App::Key::S},         {"KeyD", App::Key::D},
    {"ArrowUp", App::Key::Up},     {"ArrowDown", App::Key::Down},
    {"ArrowLeft", App::Key::Left}, {"ArrowRight", App::Key::Right},
    {"KeyJ", App::Key::J},         {"KeyK", App::Key::K},
    {"KeyL", App::Key::L},         {"KeyC", App::Key::C},
    {"Space", App::Key::Space},    {"Escape", App::Key::Escape},
    {"Enter", App::Key::Enter},    {"NumpadEnter", App::Key::Enter},
};

/// The buttons of the Gamepad API's standard layout, by index; the two triggers (6, 7) and
/// any button past the layout are bound to nothing.
inline constexpr int StandardPadButtonCount = 17;
constexpr std::optional<App::PadButton> StandardPadButton(int index) {
  using App::PadButton;
  constexpr std::optional<PadButton> Buttons[StandardPadButtonCount] = {
      PadButton::A,
      PadButton::B,
      PadButton::X,
      PadButton::Y,
      PadButton::LeftShoulder,
      PadButton::RightShoulder,
      std::nullopt,
      std::nullopt,
      PadButton::Back,
      PadButton::Start,
      PadButton::LeftStick,
      PadButton::RightStick,
      PadButton::DpadUp,
      PadButton::DpadDown,
      PadButton::DpadLeft,
      PadButton::DpadRight,
      PadButton::Guide,
  };
  return index >= 0 && index < StandardPadButtonCount ? Buttons[index] : std::nullopt;
}

}  // namespace Zavrin::Web
