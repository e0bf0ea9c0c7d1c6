#pragma once

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

/// One axis of a virtual joystick: the current deflection and what a full deflection does.
class JoystickAxis {
 public:
  /// Effect per second at full deflection: degrees of turn (horizontal) or world units of
  /// travel (vertical). 0 switches the axis' effect off; the value is still reported.
  float speed = 0.0f;
  /// Name of the InputState axis that drives this one from a keyboard or pad ("" none).
  std::string inputName;

  /// Deflection in -1..1.
  float GetValue() const { return m_Value; }
  void SetValue(float value) { m_Value = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f); }

 private:
  float m_Value = 0.0f;
};

}  // namespace Engine
