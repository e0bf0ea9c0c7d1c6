/*
 * Keeps the local box size non-negative and builds the world box from it.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace Engine {

void BoxCollider::SetSize(const Vec3& size) {
  m_Size = glm::max(size, Vec3(0.0f));
  MarkShapeDirty();
}

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  // The absolute scale keeps mirrored objects valid: size 2 at scale -3 gives half extent 3.
  return WorldShape::Box(t.TransformPoint(GetCenter()), t.GetRotation(),
                         m_Size * 0.5f * glm::abs(t.GetLossyScale()));
}

}  // namespace Engine
