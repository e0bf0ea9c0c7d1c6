#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace Zavrin::Desktop {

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
  SDL_Scancode key;
  std::string_view control;
};

/// Keys by position on the keyboard (scancodes), so other layouts keep the same hand places.
inline constexpr KeyControl KeyControls[] = {
    {SDL_SCANCODE_J, ControlNames::Attack}, {SDL_SCANCODE_K, ControlNames::Pickup},
    {SDL_SCANCODE_L, ControlNames::Wife},   {SDL_SCANCODE_SPACE, ControlNames::Up},
    {SDL_SCANCODE_C, ControlNames::Down},   {SDL_SCANCODE_ESCAPE, ControlNames::Pause},
};

struct PadControl {
  SDL_GameControllerButton button;
  std::string_view control;
};

inline constexpr PadControl PadControls[] = {
    {SDL_CONTROLLER_BUTTON_A, ControlNames::Attack},
    {SDL_CONTROLLER_BUTTON_X, ControlNames::Pickup},
    {SDL_CONTROLLER_BUTTON_Y, ControlNames::Wife},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ControlNames::Up},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ControlNames::Down},
    {SDL_CONTROLLER_BUTTON_START, ControlNames::Pause},
};

/// A key or pad button that pushes the stick: (turn, forward), right and forward positive.
struct KeyAxis {
  SDL_Scancode key;
  Engine::Vec2 direction;
};

inline constexpr KeyAxis KeyAxes[] = {
    {SDL_SCANCODE_W, {0, 1}},     {SDL_SCANCODE_UP, {0, 1}},    {SDL_SCANCODE_S, {0, -1}},
    {SDL_SCANCODE_DOWN, {0, -1}}, {SDL_SCANCODE_A, {-1, 0}},    {SDL_SCANCODE_LEFT, {-1, 0}},
    {SDL_SCANCODE_D, {1, 0}},     {SDL_SCANCODE_RIGHT, {1, 0}},
};

struct PadAxisButton {
  SDL_GameControllerButton button;
  Engine::Vec2 direction;
};

inline constexpr PadAxisButton PadAxisButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, {0, 1}},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {0, -1}},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {-1, 0}},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {1, 0}},
};

/// A pad stick closer to its centre than this (of full deflection) counts as centred.
inline constexpr float PadDeadZone = 0.2f;

std::optional<std::string_view> ControlOfKey(SDL_Scancode key);
std::optional<std::string_view> ControlOfPadButton(SDL_GameControllerButton button);
/// The stick push of a key or pad button; nullopt when it does not push the stick.
std::optional<Engine::Vec2> AxisOfKey(SDL_Scancode key);
std::optional<Engine::Vec2> AxisOfPadButton(SDL_GameControllerButton button);

/// The pushes of held keys and pad buttons plus the pad sticks, added and clamped to the unit
/// circle, as far as the on-screen stick reaches.
Engine::Vec2 CombineAxes(std::span<const Engine::Vec2> pushes);

/// A pad stick's raw axes (-32768..32767 each, y down) as stick axes (y up), with the dead zone
/// taken out and the rest rescaled to reach 1.
Engine::Vec2 PadStickAxes(Sint16 x, Sint16 y);

}  // namespace Zavrin::Desktop
