#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/input/Keys.h"
#include "engine/core/Math.h"
#include "engine/ui/UiNavigator.h"

namespace Zavrin::App {

/// Names of the on-screen controls that keys and pad buttons press. A key presses the control
/// of that name exactly as a finger would: a control button of that name is held while the
/// key is, and a push button or toggle of that name is clicked when the key goes down.
namespace ControlNames {
inline constexpr std::string_view Attack = "AttackBtn";
inline constexpr std::string_view Pickup = "PickupBtn";
inline constexpr std::string_view Wife = "WifeBtn";
inline constexpr std::string_view Up = "UpBtn";
inline constexpr std::string_view Down = "DownBtn";
inline constexpr std::string_view Pause = "PauseBtn";
}  // namespace ControlNames

struct KeyControl {
  Key key;
  std::string_view control;
};

/// Esc is the menus' way back (below), which on the HUD is its pause button.
inline constexpr KeyControl KeyControls[] = {
    {Key::J, ControlNames::Attack}, {Key::K, ControlNames::Pickup}, {Key::L, ControlNames::Wife},
    {Key::Space, ControlNames::Up}, {Key::C, ControlNames::Down},
};

/// Keys that drive the menus' focus (Engine::NavigationButtons); the direction keys push the
/// stick too, which only a game in play has.
inline constexpr KeyControl KeyNavigation[] = {
    {Key::Up, Engine::NavigationButtons::Up},        {Key::W, Engine::NavigationButtons::Up},
    {Key::Down, Engine::NavigationButtons::Down},    {Key::S, Engine::NavigationButtons::Down},
    {Key::Left, Engine::NavigationButtons::Left},    {Key::A, Engine::NavigationButtons::Left},
    {Key::Right, Engine::NavigationButtons::Right},  {Key::D, Engine::NavigationButtons::Right},
    {Key::Enter, Engine::NavigationButtons::Submit}, {Key::Escape, Engine::NavigationButtons::Cancel},
};

struct PadControl {
  PadButton button;
  std::string_view control;
};

inline constexpr PadControl PadControls[] = {
    {PadButton::A, ControlNames::Attack},
    {PadButton::X, ControlNames::Pickup},
    {PadButton::Y, ControlNames::Wife},
    {PadButton::RightShoulder, ControlNames::Up},
    {PadButton::LeftShoulder, ControlNames::Down},
    {PadButton::Start, ControlNames::Pause},
};

/// Pad buttons that drive the menus' focus: the d-pad moves it, A presses, B goes back.
inline constexpr PadControl PadNavigation[] = {
    {PadButton::DpadUp, Engine::NavigationButtons::Up},
    {PadButton::DpadDown, Engine::NavigationButtons::Down},
    {PadButton::DpadLeft, Engine::NavigationButtons::Left},
    {PadButton::DpadRight, Engine::NavigationButtons::Right},
    {PadButton::A, Engine::NavigationButtons::Submit},
    {PadButton::B, Engine::NavigationButtons::Cancel},
};

/// What the HUD's buttons show in their corner for the device last used (Engine::ControlHint).
struct ControlHint {
  std::string_view control;
  std::string_view key;
  std::string_view pad;
};

inline constexpr ControlHint ControlHints[] = {
    {ControlNames::Attack, "J", "A"}, {ControlNames::Pickup, "K", "X"},
    {ControlNames::Wife, "L", "Y"},   {ControlNames::Up, "Space", "RB"},
    {ControlNames::Down, "C", "LB"},  {ControlNames::Pause, "Esc", "Start"},
};

/// A key or pad button that pushes the stick: (turn, forward), right and forward positive.
struct KeyAxis {
  Key key;
  Engine::Vec2 direction;
};

inline constexpr KeyAxis KeyAxes[] = {
    {Key::W, {0, 1}},  {Key::Up, {0, 1}},    {Key::S, {0, -1}}, {Key::Down, {0, -1}},
    {Key::A, {-1, 0}}, {Key::Left, {-1, 0}}, {Key::D, {1, 0}},  {Key::Right, {1, 0}},
};

struct PadAxisButton {
  PadButton button;
  Engine::Vec2 direction;
};

inline constexpr PadAxisButton PadAxisButtons[] = {
    {PadButton::DpadUp, {0, 1}},
    {PadButton::DpadDown, {0, -1}},
    {PadButton::DpadLeft, {-1, 0}},
    {PadButton::DpadRight, {1, 0}},
};

/// A pad stick closer to its centre than this (of full deflection) counts as centred.
inline constexpr float PadDeadZone = 0.2f;

std::optional<std::string_view> ControlOfKey(Key key);
std::optional<std::string_view> ControlOfPadButton(PadButton button);
/// The navigation button (Engine::NavigationButtons) a key or pad button holds; nullopt: none.
std::optional<std::string_view> NavigationOfKey(Key key);
std::optional<std::string_view> NavigationOfPadButton(PadButton button);
/// The stick push of a key or pad button; nullopt when it does not push the stick.
std::optional<Engine::Vec2> AxisOfKey(Key key);
std::optional<Engine::Vec2> AxisOfPadButton(PadButton button);

/// The pushes of held keys and pad buttons plus the pad sticks, added and clamped to the unit
/// circle, as far as the on-screen stick reaches.
Engine::Vec2 CombineAxes(std::span<const Engine::Vec2> pushes);

/// A pad stick's axes (-1..1 each, y down, as pads report them) as stick axes (y up), with the
/// dead zone taken out and the rest rescaled to reach 1.
Engine::Vec2 PadStickAxes(float x, float y);

}  // namespace Zavrin::App
