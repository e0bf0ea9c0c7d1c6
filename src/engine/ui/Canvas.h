#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace Engine {

/// A surface the UI is laid out and drawn on. A root canvas (no enabled canvas above it)
/// covers the screen: the RenderSystem's screen size, the one cameras project onto, so a
/// world point projected by a camera lands on the same pixels. A nested canvas is laid out
/// like any widget and sorts with its root unless it overrides sorting. Adding a canvas adds
/// a RectTransform when there is none.
class Canvas : public Component {
 public:
  std::string_view TypeName() const override { return "Canvas"; }
  using KindClass = Canvas;
  static constexpr std::uint32_t KindBit = ComponentKind::Canvas;
  std::uint32_t Kinds() const override { return KindBit; }

  /// Draw order among canvases: higher draws later (on top) and is hit first.
  int GetSortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  /// A nested canvas sorts by its own order only with this flag; root canvases always do.
  bool GetOverrideSorting() const { return m_OverrideSorting; }
  void SetOverrideSorting(bool overrideSorting) { m_OverrideSorting = overrideSorting; }
  /// The order this canvas draws at: its own, or that of the canvas it sorts with.
  int GetEffectiveSortingOrder() const;
  /// Whether this canvas starts its own sorting batch (root, or nested with override).
  bool IsSortingRoot() const { return IsRootCanvas() || m_OverrideSorting; }

  /// How a reference resolution meets a screen of another shape.
  enum class ScreenMatchMode {
    MatchWidthOrHeight,  // follow the width, the height, or a blend of both (the match)
    Expand,              // the canvas grows in one direction: all of the reference stays on screen
    Shrink,              // the canvas shrinks in one direction: the reference fills the screen
  };

  /// Screen size in pixels: the world's RenderSystem's (its default without one).
  Vec2 GetScreenSize() const;
  /// Layout resolution: with a non-zero reference resolution the scale factor follows the
  /// screen as the match mode says (matchWidthOrHeight 0 follows the width, 1 the height,
  /// between them blends logarithmically); without one the constant scale factor applies.
  const Vec2& GetReferenceResolution() const { return m_ReferenceResolution; }
  void SetReferenceResolution(const Vec2& pixels) { m_ReferenceResolution = pixels; }
  ScreenMatchMode GetScreenMatchMode() const { return m_MatchMode; }
  void SetScreenMatchMode(ScreenMatchMode mode) { m_MatchMode = mode; }
  float GetMatchWidthOrHeight() const { return m_Match; }
  void SetMatchWidthOrHeight(float match);
  void SetConstantScaleFactor(float scale);
  /// Screen pixels per canvas unit of the root canvas of this one (> 0).
  float GetScaleFactor() const;
  /// Root canvas size in canvas units (screen size / scale factor).
  Vec2 GetCanvasSize() const;
  /// A root canvas that fits the safe area lays its widgets out inside the RenderSystem's
  /// safe area (clear of a phone's notch and rounded corners) instead of the whole screen.
  bool GetFitsSafeArea() const { return m_FitsSafeArea; }
  void SetFitsSafeArea(bool fits) { m_FitsSafeArea = fits; }
  /// The rectangle a root canvas lays its widgets out in, in canvas units.
  Rect GetLayoutRect() const;

  bool IsRootCanvas() const;
  /// The enabled canvas above this one, nullptr for a root.
  Canvas* GetParentCanvas() const;
  Canvas& GetRootCanvas();
  const Canvas& GetRootCanvas() const;

 protected:
  void OnAdded() override;

 private:
  float OwnScaleFactor() const;

  int m_SortingOrder = 0;
  bool m_OverrideSorting = false;
  Vec2 m_ReferenceResolution{0.0f};
  float m_Match = 0.0f;
  float m_ConstantScale = 1.0f;
  ScreenMatchMode m_MatchMode = ScreenMatchMode::MatchWidthOrHeight;
  bool m_FitsSafeArea = false;
};

}  // namespace Engine
