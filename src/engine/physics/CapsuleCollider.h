#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A capsule along one local axis through the collider's centre.
class CapsuleCollider : public Collider {
 public:
  /// Local axis of the capsule.
  enum Direction { X = 0, Y = 1, Z = 2 };

  std::string_view TypeName() const override { return "CapsuleCollider"; }
  float GetRadius() const { return m_Radius; }
  void SetRadius(float radius);
  /// Full local height, caps included (never less than two radii in effect).
  float GetHeight() const { return m_Height; }
  void SetHeight(float height);
  int GetDirection() const { return m_Direction; }
  /// 0 = X, 1 = Y, 2 = Z; other values are a programming error.
  void SetDirection(int direction);

  /// World end points of the capsule's core segment and the world radius.
  static WorldShape MakeShape(const Vec3& center, const Vec3& axis, float height, float radius);

 protected:
  WorldShape ComputeWorldShape() const override;

 private:
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  int m_Direction = Y;
};

}  // namespace Engine
