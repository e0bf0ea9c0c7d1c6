#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

/// A ball around the collider's centre.
class SphereCollider : public Collider {
 public:
  std::string_view TypeName() const override { return "SphereCollider"; }
  /// Local radius, world units before scaling.
  float GetRadius() const { return m_Radius; }
  void SetRadius(float radius);

 protected:
  WorldShape ComputeWorldShape() const override;

 private:
  float m_Radius = 0.5f;
};

}  // namespace Engine
