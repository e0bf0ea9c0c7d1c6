#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Implemented by components that react to pointers. The press that went down on this object ended, wherever
/// the pointer is now.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

}  // namespace Engine
