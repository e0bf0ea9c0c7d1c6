#pragma once

#include "engine/core/Math.h"
#include "engine/ui/PointerButton.h"

namespace Engine {

class Object;

/// One pointer's event as delivered to a handler. Object pointers are valid during the
/// call only; a handler never keeps them.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0.0f};                            // screen pixels, origin bottom left
  Vec2 delta{0.0f};                               // movement since the previous frame, pixels
  Vec2 pressPosition{0.0f};                       // where the current press began
  Object* hit = nullptr;                          // the topmost graphic's object under the pointer (or none)
  bool dragging = false;                          // a drag has begun for this press
  PointerButton button = PointerButton::Primary;  // the button of the current (or last) press

  bool IsPrimary() const { return button == PointerButton::Primary; }
};

}  // namespace Engine
