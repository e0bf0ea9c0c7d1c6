#pragma once

#include <SDL.h>

#include <optional>

#include "app/input/Keys.h"

namespace Zavrin::Desktop {

/// SDL's names for the keys and pad buttons the game binds; nullopt for one it does not bind.
std::optional<App::Key> KeyOfScancode(SDL_Scancode scancode);
std::optional<App::PadButton> PadButtonOfSdl(SDL_GameControllerButton button);
/// A pad axis (-32768..32767) as -1..1.
float PadAxisUnit(Sint16 value);
/// The window's full-screen switch: F11, or Enter with Alt held, pressed (not a key repeat).
/// The game never sees these presses, so Alt+Enter does not also press a focused button.
bool IsFullscreenToggle(const SDL_Event& event);

}  // namespace Zavrin::Desktop
