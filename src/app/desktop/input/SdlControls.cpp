/*
 * Maps SDL scancodes and pad buttons to the game's own keys and buttons through two constant
 * tables, scales pad axes, and recognises the full-screen key press. Nothing here keeps state, so
 * the functions can be called in any order.
 */
#include "app/desktop/input/SdlControls.h"

#include <algorithm>
#include <utility>

namespace Zavrin::Desktop {

namespace {

using App::Key;
using App::PadButton;

// A key works only if it is listed here. Keypad Enter is not, although IsFullscreenToggle accepts
// it along with Alt.
constexpr std::pair<SDL_Scancode, Key> Scancodes[] = {
    {SDL_SCANCODE_W, Key::W},         {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},         {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_RIGHT, Key::Right},   {SDL_SCANCODE_J, Key::J},
    {SDL_SCANCODE_K, Key::K},         {SDL_SCANCODE_L, Key::L},           {SDL_SCANCODE_C, Key::C},
    {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_RETURN, Key::Enter},
};

constexpr std::pair<SDL_GameControllerButton, PadButton> PadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::Guide},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};

// Scans the table from the front and returns the first match, or nullopt after the last row. The
// array is taken by reference so that its length N is deduced and rows can be added freely.
template <typename From, typename To, std::size_t N>
std::optional<To> Find(const std::pair<From, To> (&table)[N], From from) {
  for (const auto& [sdl, ours] : table) {
    if (sdl == from) return ours;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Key> KeyOfScancode(SDL_Scancode scancode) { return Find(Scancodes, scancode); }

std::optional<PadButton> PadButtonOfSdl(SDL_GameControllerButton button) { return Find(PadButtons, button); }

// Dividing by 32767 makes full positive deflection exactly 1, but -32768 would give about
// -1.00003, so the lower end is clamped to -1.
float PadAxisUnit(Sint16 value) { return std::max(-1.0f, static_cast<float>(value) / 32767.0f); }

// The event type is tested first because SDL_Event is a union, and its key member is meaningful
// only for keyboard events. F11 counts with any modifiers.
bool IsFullscreenToggle(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
  const SDL_Scancode key = event.key.keysym.scancode;
  if (key == SDL_SCANCODE_F11) return true;
  const bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
  // KMOD_ALT covers both Alt keys, so a non-zero result means at least one is held.
  return enter && (event.key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace Zavrin::Desktop
