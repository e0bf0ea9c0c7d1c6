/*
 * Stores clamped capsule dimensions and turns them into a world segment plus radius; MakeShape
 * works on world values, so its callers scale height and radius first.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"

namespace Engine {

void CapsuleCollider::SetRadius(float radius) {
  m_Radius = std::max(radius, 0.0f);
  MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
  m_Height = std::max(height, 0.0f);
  MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int direction) {
  ENGINE_ASSERT(direction >= X && direction <= Z, "capsule direction must be 0, 1 or 2");
  m_Direction = std::clamp(direction, 0, 2);
  MarkShapeDirty();
}

WorldShape CapsuleCollider::MakeShape(const Vec3& center, const Vec3& axis, float height, float radius) {
  // The caps take one radius at each end: height 2 and radius 0.5 leave 0.5, while a height under
  // two radii gives 0, a sphere.
  const float half = std::max(height * 0.5f - radius, 0.0f);
  return WorldShape::Capsule(center - axis * half, center + axis * half, radius);
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  Vec3 localAxis{0.0f};
  localAxis[m_Direction] = 1.0f;
  // Only the scale along the capsule's own axis stretches its height.
  const float heightScale = std::abs(t.GetLossyScale()[m_Direction]);
  return MakeShape(t.TransformPoint(GetCenter()), glm::normalize(t.TransformDirection(localAxis)),
                   m_Height * heightScale, m_Radius * RadiusScale());
}

}  // namespace Engine
