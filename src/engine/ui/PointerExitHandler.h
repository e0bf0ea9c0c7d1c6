#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Implemented by components that react to pointers. The pointer left this object and its children (or was
/// lifted).
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};

}  // namespace Engine
