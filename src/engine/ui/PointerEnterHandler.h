#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Implemented by components that react to pointers. The pointer came over this object or one of its
/// children.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

}  // namespace Engine
