#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Implemented by components that react to pointers. A press began over this object; it is the nearest one
/// under the hit with this handler.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

}  // namespace Engine
