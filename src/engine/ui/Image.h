#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

/// A sprite drawn in the widget's rectangle, whole or partly filled (progress bars).
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::string_view TypeName() const override { return "Image"; }

  /// Sprite asset name ("UI/UISprites/hp_bar"); empty draws a plain coloured rectangle.
  const std::string& GetSprite() const { return m_Sprite; }
  void SetSprite(std::string sprite) { m_Sprite = std::move(sprite); }
  Type GetType() const { return m_Type; }
  void SetType(Type type) { m_Type = type; }
  FillMethod GetFillMethod() const { return m_FillMethod; }
  void SetFillMethod(FillMethod method) { m_FillMethod = method; }
  /// Visible fraction of a Filled image, 0..1 (values outside are clamped).
  float GetFillAmount() const { return m_FillAmount; }
  void SetFillAmount(float amount);
  /// Where filling starts: Horizontal 0 left / 1 right, Vertical 0 bottom / 1 top,
  /// Radial360 0 bottom, 1 right, 2 top, 3 left.
  int GetFillOrigin() const { return m_FillOrigin; }
  void SetFillOrigin(int origin) { m_FillOrigin = origin; }
  /// Radial fills run clockwise unless this is false.
  bool GetFillClockwise() const { return m_FillClockwise; }
  void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }

 private:
  std::string m_Sprite;
  Type m_Type = Type::Simple;
  FillMethod m_FillMethod = FillMethod::Horizontal;
  float m_FillAmount = 1.0f;
  int m_FillOrigin = 0;
  bool m_FillClockwise = true;
};

}  // namespace Engine
