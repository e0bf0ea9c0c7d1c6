/*
 * Works out which canvas governs another one and how screen pixels become canvas units. Sorting
 * and size queries climb the parents through GetParentCanvas on each call and cache nothing, so a
 * changed parent, enabled flag or screen size counts from the next query. Sizes use the root
 * canvas's scale factor, whichever canvas is asked.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Canvas::OnAdded() {
  if (GetObject().GetComponent<RectTransform>() == nullptr) GetObject().AddComponent<RectTransform>();
}

int Canvas::GetEffectiveSortingOrder() const {
  // Ends at the nearest overriding canvas or at the root, which is a sorting root itself, so the
  // parent is never null inside the loop.
  const Canvas* canvas = this;
  while (!canvas->IsSortingRoot()) canvas = canvas->GetParentCanvas();
  return canvas->m_SortingOrder;
}

Vec2 Canvas::GetScreenSize() const {
  const RenderSystem* system = GetWorld().FindSystem<RenderSystem>();
  return system != nullptr ? system->GetScreenSize() : RenderSystem::DefaultScreenSize;
}

void Canvas::SetMatchWidthOrHeight(float match) { m_Match = std::clamp(match, 0.0f, 1.0f); }

void Canvas::SetConstantScaleFactor(float scale) {
  // The negated test also refuses NaN, for which every comparison is false.
  if (!(scale > 0.0f)) {
    Log(LogLevel::Warning, "Canvas scale factor must be positive; keeping the previous one.");
    return;
  }
  m_ConstantScale = scale;
}

float Canvas::OwnScaleFactor() const {
  const Vec2 screen = GetScreenSize();
  // Guards the divisions below, and keeps a zero scale from reaching callers that divide by it.
  if (m_ReferenceResolution.x <= 0.0f || m_ReferenceResolution.y <= 0.0f || screen.x <= 0.0f ||
      screen.y <= 0.0f) {
    return m_ConstantScale;
  }
  const float byWidth = screen.x / m_ReferenceResolution.x;
  const float byHeight = screen.y / m_ReferenceResolution.y;
  // A 1000x500 reference on a 2000x500 screen gives ratios 2 and 1: Expand takes 1 (canvas
  // 2000x500), Shrink takes 2 (canvas 1000x250).
  switch (m_MatchMode) {
    case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blending in log space keeps a 2x-wide and a 2x-tall screen symmetric around match 0.5.
  const float logWidth = std::log2(byWidth);
  const float logHeight = std::log2(byHeight);
  // With ratios 2 and 1 the logs are 1 and 0, so match 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * m_Match);
}

float Canvas::GetScaleFactor() const { return GetRootCanvas().OwnScaleFactor(); }

Vec2 Canvas::GetCanvasSize() const {
  const Canvas& root = GetRootCanvas();
  return root.GetScreenSize() / root.OwnScaleFactor();
}

Rect Canvas::GetLayoutRect() const {
  const Canvas& root = GetRootCanvas();
  const float scale = root.OwnScaleFactor();
  if (!root.m_FitsSafeArea) return Rect{Vec2(0.0f), root.GetScreenSize() / scale};
  const RenderSystem* system = GetWorld().FindSystem<RenderSystem>();
  const Rect safe = system != nullptr ? system->GetSafeArea() : Rect{Vec2(0.0f), root.GetScreenSize()};
  return Rect{safe.min / scale, safe.size / scale};
}

// The walk starts at the parent, so canvases on this same object are not considered. Disabled ones
// are passed over: with none enabled above, a nested canvas acts as a root.
Canvas* Canvas::GetParentCanvas() const {
  for (const Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent()) {
    Canvas* found = nullptr;
    t->GetObject().ForEachComponent<Canvas>([&](Canvas& canvas) {
      if (canvas.IsEnabled()) found = &canvas;
      return found == nullptr;
    });
    if (found != nullptr) return found;
  }
  return nullptr;
}

bool Canvas::IsRootCanvas() const { return GetParentCanvas() == nullptr; }

Canvas& Canvas::GetRootCanvas() { return const_cast<Canvas&>(std::as_const(*this).GetRootCanvas()); }

const Canvas& Canvas::GetRootCanvas() const {
  const Canvas* canvas = this;
  while (const Canvas* parent = canvas->GetParentCanvas()) canvas = parent;
  return *canvas;
}

}  // namespace Engine
