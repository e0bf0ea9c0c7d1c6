#pragma once

#include "engine/core/Math.h"
#include "engine/ui/PointerButton.h"

namespace Engine {

/// One pointer as the input source sees it this frame: the mouse or one finger.
struct PointerState {
  int id = 0;
  Vec2 position{0.0f};  // screen pixels, origin bottom left, y up
  bool pressed = false;
  PointerButton button = PointerButton::Primary;  // the button holding it while pressed
};

}  // namespace Engine
