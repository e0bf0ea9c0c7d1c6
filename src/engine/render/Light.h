#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

enum class LightType { Directional, Point, Spot };

/// A light; a directional one shines along its object's forward (+Z).
class Light : public Component {
 public:
  std::string_view TypeName() const override { return "Light"; }

  LightType GetType() const { return m_Type; }
  void SetType(LightType type) { m_Type = type; }
  const Vec4& GetColor() const { return m_Color; }
  void SetColor(const Vec4& color) { m_Color = color; }
  float GetIntensity() const { return m_Intensity; }
  void SetIntensity(float intensity) { m_Intensity = intensity; }
  /// World units a point or spot light reaches.
  float GetRange() const { return m_Range; }
  void SetRange(float range) { m_Range = range; }
  /// Full cone angle of a spot light, degrees.
  float GetSpotAngle() const { return m_SpotAngle; }
  void SetSpotAngle(float degrees) { m_SpotAngle = degrees; }
  bool GetShadows() const { return m_Shadows; }
  void SetShadows(bool shadows) { m_Shadows = shadows; }

 private:
  LightType m_Type = LightType::Directional;
  Vec4 m_Color{1.0f};
  float m_Intensity = 1.0f;
  float m_Range = 10.0f;
  float m_SpotAngle = 30.0f;
  bool m_Shadows = false;
};

}  // namespace Engine
