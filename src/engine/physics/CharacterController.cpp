/*
 * Keeps the capsule's dimensions, hands each move to the PhysicsWorld and records the resulting
 * flags and velocity. A skipped move returns None but leaves both records as they were.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void CharacterController::SetRadius(float radius) {
  m_Radius = std::max(radius, 0.0f);
  MarkShapeDirty();
}

void CharacterController::SetHeight(float height) {
  m_Height = std::max(height, 0.0f);
  MarkShapeDirty();
}

void CharacterController::SetSlopeLimit(float degrees) { m_SlopeLimit = std::clamp(degrees, 0.0f, 180.0f); }

CollisionFlags CharacterController::Move(const Vec3& delta) {
  if (!IsActiveAndEnabled() || GetObject().IsDestroyRequested()) return CollisionFlags::None;
  const Vec3 before = GetTransform().GetPosition();
  // The slope limit is passed as a cosine, which falls as the angle grows: 45 degrees gives about
  // 0.707, 90 gives 0.
  m_Flags =
      GetWorld().GetSystem<PhysicsWorld>().MoveController(*this, delta, std::cos(glm::radians(m_SlopeLimit)));
  const float dt = GetWorld().GetTime().deltaTime;
  // Position change over frame time: 0.1 in 0.02 s gives 5. A zero frame time yields zero velocity
  // rather than a division by zero.
  m_Velocity = dt > 0.0f ? (GetTransform().GetPosition() - before) / dt : Vec3(0.0f);
  return m_Flags;
}

WorldShape CharacterController::ComputeWorldShape() const {
  // The capsule stays upright whatever the object's rotation.
  const Transform& t = GetTransform();
  return CapsuleCollider::MakeShape(t.TransformPoint(GetCenter()), Vec3Up,
                                    m_Height * std::abs(t.GetLossyScale().y), m_Radius * RadiusScale());
}

}  // namespace Engine
