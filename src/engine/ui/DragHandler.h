#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// Implemented by components that follow a pressed pointer once it has moved past the
/// drag threshold; the drag stays with this object until the press ends.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
  /// Every frame the pointer moves while dragging.
  virtual void OnDrag(const PointerEventData& event) = 0;
  virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace Engine
