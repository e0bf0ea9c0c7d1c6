/*
 * Adds a Canvas beside the raycaster when its object has none yet.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void GraphicRaycaster::OnAdded() {
  if (GetObject().GetComponent<Canvas>() == nullptr) GetObject().AddComponent<Canvas>();
}

}  // namespace Engine
