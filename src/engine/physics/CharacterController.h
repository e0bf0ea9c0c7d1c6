#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

/// An upright capsule that moves only when told to: Move slides it along solid colliders
/// instead of passing through them. It is a collider for queries and triggers (and counts as a
/// body for triggers); it is never a trigger itself.
class CharacterController : public Collider {
 public:
  std::string_view TypeName() const override { return "CharacterController"; }
  bool IsController() const override { return true; }

  float GetRadius() const { return m_Radius; }
  void SetRadius(float radius);
  /// Full height, caps included.
  float GetHeight() const { return m_Height; }
  void SetHeight(float height);
  /// Steepest ground, degrees from horizontal, that counts as standing on something.
  float GetSlopeLimit() const { return m_SlopeLimit; }
  void SetSlopeLimit(float degrees);
  /// Kept for templates; steps are climbed through the slide along their edge.
  float GetStepOffset() const { return m_StepOffset; }
  void SetStepOffset(float stepOffset) { m_StepOffset = stepOffset; }

  /// Moves by `delta` (world units), sliding along solid colliders and stopping 5 mm short of
  /// them; a long move is taken in steps of half the radius, so it never tunnels through a thin
  /// wall. Solid colliders on the controller's own object and below it (what it carries) are
  /// ignored. Does nothing while the controller is disabled, its object inactive or doomed, or
  /// `delta` is not finite.
  CollisionFlags Move(const Vec3& delta);
  /// Where the last Move touched something.
  CollisionFlags GetCollisionFlags() const { return m_Flags; }
  /// The last Move ended standing on something.
  bool IsGrounded() const { return HasFlag(m_Flags, CollisionFlags::Below); }
  /// Displacement of the last Move divided by the frame's game time, m/s.
  const Vec3& GetVelocity() const { return m_Velocity; }

 protected:
  WorldShape ComputeWorldShape() const override;

 private:
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  float m_SlopeLimit = 45.0f;
  float m_StepOffset = 0.3f;
  CollisionFlags m_Flags = CollisionFlags::None;
  Vec3 m_Velocity{0.0f};
};

}  // namespace Engine
