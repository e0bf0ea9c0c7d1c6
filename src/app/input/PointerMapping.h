#pragma once

#include "engine/core/Math.h"

namespace Zavrin::App {

/// A pointer position in window coordinates (origin top left, y down, integer pixels) to the
/// engine's screen pixels (origin bottom left, y up, the size the UI is laid out on), taking
/// the pixel's centre. The window and the screen may differ in size (a high-density display
/// draws more pixels than the window has points).
Engine::Vec2 WindowToScreen(Engine::Vec2 windowPoint, Engine::Vec2 windowSize, Engine::Vec2 screenSize);

/// A touch position as a fraction of the window (y down, as SDL reports it) to screen pixels.
Engine::Vec2 TouchToScreen(Engine::Vec2 normalized, Engine::Vec2 screenSize);

}  // namespace Zavrin::App
