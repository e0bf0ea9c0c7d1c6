#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Implemented by components that react to pointers. Pressed and released over this object, without dragging
/// something else away.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace Engine
