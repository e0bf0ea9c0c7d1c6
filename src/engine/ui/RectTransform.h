#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;

/// The rectangle of a UI widget relative to its parent's rectangle. Anchors are fractions
/// of the parent rectangle (0..1); the pivot is a fraction of this rectangle; positions and
/// sizes are canvas units (screen pixels divided by the root canvas' scale factor). The
/// Transform's local scale (x, y) scales the rectangle about its pivot and everything
/// below it; rotation and the Transform's position play no part in the layout.
class RectTransform : public Component {
 public:
  /// A rectangle in canvas units and the scale accumulated down to it.
  struct Frame {
    Rect rect;
    Vec2 scale{1.0f};
    Vec2 localSize{0.0f};  // rect size before the accumulated scale
  };

  std::string_view TypeName() const override { return "RectTransform"; }
  using KindClass = RectTransform;
  static constexpr std::uint32_t KindBit = ComponentKind::RectTransform;
  std::uint32_t Kinds() const override { return KindBit; }

  const Vec2& GetAnchorMin() const { return m_AnchorMin; }
  void SetAnchorMin(const Vec2& anchor) { m_AnchorMin = anchor; }
  const Vec2& GetAnchorMax() const { return m_AnchorMax; }
  void SetAnchorMax(const Vec2& anchor) { m_AnchorMax = anchor; }
  const Vec2& GetPivot() const { return m_Pivot; }
  void SetPivot(const Vec2& pivot) { m_Pivot = pivot; }
  /// Pivot position relative to the point between the anchors that the pivot names.
  const Vec2& GetAnchoredPosition() const { return m_AnchoredPosition; }
  void SetAnchoredPosition(const Vec2& position) { m_AnchoredPosition = position; }
  /// Size minus the distance between the anchors (equals the size when the anchors meet).
  const Vec2& GetSizeDelta() const { return m_SizeDelta; }
  void SetSizeDelta(const Vec2& size) { m_SizeDelta = size; }

  /// Lower-left corner relative to the lower-left anchor; setting it keeps the upper-right.
  Vec2 GetOffsetMin() const;
  void SetOffsetMin(const Vec2& offset);
  /// Upper-right corner relative to the upper-right anchor; setting it keeps the lower-left.
  Vec2 GetOffsetMax() const;
  void SetOffsetMax(const Vec2& offset);
  /// Anchors (0, 0)-(1, 1), no offsets: covers the parent exactly.
  void StretchOverParent();

  /// Size in this widget's own (unscaled) units.
  Vec2 GetLocalSize(const Vec2& parentSize) const;

  /// The rectangle in canvas units of the root canvas, from the chain of parent rectangles.
  /// A root canvas covers the canvas (screen size / scale factor); a widget without any
  /// canvas above it lays out against an empty rectangle at the origin.
  Rect GetWorldRect() const;
  /// GetWorldRect in screen pixels.
  Rect GetScreenRect() const;
  /// Where the pivot is, in screen pixels.
  Vec2 GetScreenPosition() const;
  /// Moves the widget (through its anchored position) so that its pivot lands on a screen
  /// point, e.g. a marker over a world point projected by Camera::WorldToScreenPoint. A root
  /// canvas does not move.
  void SetScreenPosition(const Vec2& screenPixels);
  Frame GetWorldFrame() const;
  /// This widget's frame given its parent's (nullptr: no parent rectangle).
  Frame ComputeFrame(const Frame* parent) const;

  /// The nearest RectTransform above this one (plain transforms in between are skipped).
  RectTransform* GetParentRect() const;
  /// Scale factor of the root canvas above (1 without a canvas).
  float GetCanvasScaleFactor() const;

 private:
  Vec2 m_AnchorMin{0.5f};
  Vec2 m_AnchorMax{0.5f};
  Vec2 m_Pivot{0.5f};
  Vec2 m_AnchoredPosition{0.0f};
  Vec2 m_SizeDelta{100.0f};
};

}  // namespace Engine
