/*
 * Turns anchors, pivot, anchored position and size delta into rectangles in canvas units or screen
 * pixels. The corner offsets are not stored: they are another view of anchored position and size
 * delta. ComputeFrame places one rectangle inside its parent's frame, and GetWorldFrame applies it
 * from the topmost rectangle down. Nothing is cached, so each query climbs the parents again and
 * sees the current fields.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace Engine {

Vec2 RectTransform::GetOffsetMin() const { return m_AnchoredPosition - m_Pivot * m_SizeDelta; }

Vec2 RectTransform::GetOffsetMax() const { return m_AnchoredPosition + (Vec2(1.0f) - m_Pivot) * m_SizeDelta; }

void RectTransform::SetOffsetMin(const Vec2& offset) {
  // Read before the size changes, since the corner derives from both fields written below. With
  // pivot 0.5, position 0 and size 100 the corners are -50 and 50; an offset of -30 gives size 80
  // and position 10, so the upper corner stays at 50.
  const Vec2 offsetMax = GetOffsetMax();
  m_SizeDelta = offsetMax - offset;
  m_AnchoredPosition = offset + m_Pivot * m_SizeDelta;
}

void RectTransform::SetOffsetMax(const Vec2& offset) {
  const Vec2 offsetMin = GetOffsetMin();
  m_SizeDelta = offset - offsetMin;
  m_AnchoredPosition = offsetMin + m_Pivot * m_SizeDelta;
}

void RectTransform::StretchOverParent() {
  m_AnchorMin = Vec2(0.0f);
  m_AnchorMax = Vec2(1.0f);
  m_AnchoredPosition = Vec2(0.0f);
  m_SizeDelta = Vec2(0.0f);
}

Vec2 RectTransform::GetLocalSize(const Vec2& parentSize) const {
  // Anchors 0 and 1 with a delta of -20 in a parent 300 wide give 280. Nothing clamps the result,
  // so it can go negative.
  return (m_AnchorMax - m_AnchorMin) * parentSize + m_SizeDelta;
}

RectTransform* RectTransform::GetParentRect() const {
  for (const Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent()) {
    if (auto* rect = t->GetObject().GetComponent<RectTransform>()) return rect;
  }
  return nullptr;
}

RectTransform::Frame RectTransform::ComputeFrame(const Frame* parent) const {
  const Canvas* canvas = GetObject().GetComponent<Canvas>();
  // A disabled or nested canvas is laid out like any other widget.
  if (canvas != nullptr && canvas->IsEnabled() && canvas->IsRootCanvas()) {
    // The root covers the screen (or its safe area) whatever its own fields say, like a
    // screen-space overlay.
    const Rect area = canvas->GetLayoutRect();
    return Frame{area, Vec2(1.0f), area.size};
  }
  const Frame origin{};
  const Frame& p = parent != nullptr ? *parent : origin;
  // Work in the parent's unscaled units, then map through the parent's scale.
  const Vec2& parentSize = p.localSize;
  const Vec2 size = GetLocalSize(parentSize);
  const Vec2 anchorLow = m_AnchorMin * parentSize;
  const Vec2 anchorHigh = m_AnchorMax * parentSize;
  const Vec2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * m_Pivot + m_AnchoredPosition;
  const Vec3& localScale = GetTransform().GetLocalScale();
  const Vec2 scale = p.scale * Vec2(localScale.x, localScale.y);
  Frame frame;
  frame.scale = scale;
  frame.localSize = size;
  frame.rect.size = size * scale;
  // The own scale enters only through the size, which keeps the pivot fixed: with the pivot at
  // 200, size 100 and pivot 0.5, doubling the scale moves the minimum from 150 to 100.
  frame.rect.min = p.rect.min + pivotInParent * p.scale - m_Pivot * frame.rect.size;
  return frame;
}

Vec2 RectTransform::GetScreenPosition() const {
  const Rect rect = GetWorldRect();
  return (rect.min + m_Pivot * rect.size) * GetCanvasScaleFactor();
}

void RectTransform::SetScreenPosition(const Vec2& screenPixels) {
  const float scale = GetCanvasScaleFactor();
  const RectTransform* parentRect = GetParentRect();
  const Frame parent = parentRect != nullptr ? parentRect->GetWorldFrame() : Frame{};
  // The negated test also rejects NaN; the position then stays unchanged.
  if (!(scale > 0.0f) || parent.scale.x == 0.0f || parent.scale.y == 0.0f) return;
  // The inverse of ComputeFrame's pivot placement.
  const Vec2 anchorLow = m_AnchorMin * parent.localSize;
  const Vec2 anchorHigh = m_AnchorMax * parent.localSize;
  const Vec2 pivotInParent = (screenPixels / scale - parent.rect.min) / parent.scale;
  m_AnchoredPosition = pivotInParent - (anchorLow + (anchorHigh - anchorLow) * m_Pivot);
}

RectTransform::Frame RectTransform::GetWorldFrame() const {
  const RectTransform* parentRect = GetParentRect();
  if (parentRect == nullptr) return ComputeFrame(nullptr);
  const Frame parent = parentRect->GetWorldFrame();
  return ComputeFrame(&parent);
}

Rect RectTransform::GetWorldRect() const { return GetWorldFrame().rect; }

float RectTransform::GetCanvasScaleFactor() const {
  const Canvas* canvas = GetObject().GetComponentInParent<Canvas>();
  return canvas != nullptr ? canvas->GetScaleFactor() : 1.0f;
}

Rect RectTransform::GetScreenRect() const {
  const Rect rect = GetWorldRect();
  const float scale = GetCanvasScaleFactor();
  return Rect{rect.min * scale, rect.size * scale};
}

}  // namespace Engine
