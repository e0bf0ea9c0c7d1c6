/*
 * Gives a graphic a rectangle to draw in and finds its canvas by climbing the transform chain.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::OnAdded() {
  if (GetObject().GetComponent<RectTransform>() == nullptr) GetObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::GetRectTransform() const { return *GetObject().GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const {
  // The climb starts at the graphic's own object; a disabled canvas is skipped and the search goes
  // on above it.
  for (const Transform* t = &GetTransform(); t != nullptr; t = t->GetParent()) {
    Canvas* found = nullptr;
    t->GetObject().ForEachComponent<Canvas>([&](Canvas& canvas) {
      if (canvas.IsEnabled()) found = &canvas;
      return found == nullptr;
    });
    if (found != nullptr) return found;
  }
  return nullptr;
}

}  // namespace Engine
