/*
 * Turns the local centre and radius into a world-space sphere, marking the shape dirty whenever
 * the radius is set.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Engine {

void SphereCollider::SetRadius(float radius) {
  m_Radius = std::max(radius, 0.0f);
  MarkShapeDirty();
}

WorldShape SphereCollider::ComputeWorldShape() const {
  return WorldShape::Sphere(GetTransform().TransformPoint(GetCenter()), m_Radius * RadiusScale());
}

}  // namespace Engine
