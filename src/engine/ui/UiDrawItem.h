#pragma once

#include "engine/ui/Rect.h"

namespace Engine {

class Graphic;

/// One graphic as the UI draws it this frame.
struct UiDrawItem {
  Graphic* graphic = nullptr;
  int sortingOrder = 0;        // of the canvas it sorts with
  int batch = 0;               // which sorting canvas, in hierarchy order
  int sequence = 0;            // hierarchy order among all graphics
  float alpha = 1.0f;          // the canvas groups' combined alpha
  bool blocksRaycasts = true;  // the canvas groups and the canvas' raycaster let it be hit
  Rect screenRect;             // pixels
};

}  // namespace Engine
