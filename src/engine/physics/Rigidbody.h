#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

/// Moves its object under gravity, velocity and forces in the physics steps. Colliders on the
/// object and its descendants belong to it while it is enabled; a disabled body does nothing and
/// its colliders count as standing still. A kinematic body is moved only by MovePosition or its
/// transform, yet still counts as a body for triggers. A non-kinematic body is pushed out of
/// solid colliders that have no body of their own (buildings, the ground); bodies and
/// controllers pass through each other.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;
  std::string_view TypeName() const override { return "Rigidbody"; }

  /// Kilograms; values at or below zero are a programming error (templates check theirs).
  float GetMass() const { return m_Mass; }
  void SetMass(float mass);
  bool UsesGravity() const { return m_UseGravity; }
  void SetUseGravity(bool useGravity) { m_UseGravity = useGravity; }
  bool IsKinematic() const { return m_IsKinematic; }
  /// Turning kinematic drops the forces gathered for the next step.
  void SetKinematic(bool isKinematic);
  /// World velocity, m/s.
  const Vec3& GetVelocity() const { return m_Velocity; }
  void SetVelocity(const Vec3& velocity) { m_Velocity = velocity; }
  /// World angular velocity, radians per second about each axis.
  const Vec3& GetAngularVelocity() const { return m_AngularVelocity; }
  void SetAngularVelocity(const Vec3& angularVelocity) { m_AngularVelocity = angularVelocity; }
  /// Fraction of the velocity lost per second (0: none).
  float GetDrag() const { return m_Drag; }
  void SetDrag(float drag);
  float GetAngularDrag() const { return m_AngularDrag; }
  void SetAngularDrag(float angularDrag);

  /// Force and Acceleration act during the next physics step only; Impulse and VelocityChange
  /// change the velocity at once. Ignored by kinematic bodies.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Puts the body at a world position (and rotation) in the next physics step.
  void MovePosition(const Vec3& position) { m_PendingPosition = position; }
  void MoveRotation(const Quat& rotation) { m_PendingRotation = rotation; }

 protected:
  void OnLiveChanged(bool live) override;

 private:
  friend class PhysicsWorld;
  /// One physics step of `dt` seconds: pending moves, then forces, gravity, drag and motion.
  void Integrate(float dt);
  /// Removes the part of the velocity that points into a surface with normal `normal`.
  void CancelVelocityInto(const Vec3& normal);

  float m_Mass = 1.0f;
  bool m_UseGravity = true;
  bool m_IsKinematic = false;
  Vec3 m_Velocity{0.0f};
  Vec3 m_AngularVelocity{0.0f};
  float m_Drag = 0.0f;
  float m_AngularDrag = 0.05f;
  Vec3 m_PendingAcceleration{0.0f};  // gathered Force/Acceleration for the next step, m/s²
  std::optional<Vec3> m_PendingPosition;
  std::optional<Quat> m_PendingRotation;
  bool m_Registered = false;
};

}  // namespace Engine
