#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace Engine {
class Graphic;
class Object;
class VirtualJoystick;
}  // namespace Engine

namespace Zavrin::Gl {

/// The child of a joystick's object that is drawn moved with the stick; a stick without one
/// gets a round knob drawn by the UI renderer.
inline constexpr std::string_view JoystickThumbName = "Thumb";

/// How the on-screen controls change the drawing of one graphic.
struct ControlDrawing {
  /// On or under a control button or joystick the game set invisible.
  bool hidden = false;
  /// Pixels to move it by: the thumb offset of the joystick whose thumb it belongs to.
  Engine::Vec2 offset{0.0f};
};

ControlDrawing EvaluateControlDrawing(const Engine::Graphic& graphic);

/// The stick on `object` that wants the renderer's knob (visible, no thumb child), else nullptr.
const Engine::VirtualJoystick* JoystickNeedingKnob(const Engine::Object& object);

/// The joystick's thumb offset in screen pixels.
Engine::Vec2 ThumbOffsetPixels(const Engine::VirtualJoystick& joystick);

}  // namespace Zavrin::Gl
