/*
 * Keeps a collider's world shape and bounds cached and passes changes on to the physics world.
 * Setters store the value first, then notify PhysicsWorld, which reads it back from the collider.
 * A negative m_ProxyId means not registered, so most notifications are skipped then; registration
 * picks up the current values later.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Collider::~Collider() {
  // Objects switch their components off before deleting them; this covers any other path.
  if (m_ProxyId >= 0) {
    // Unregister touches only base members, so it still works here, after the derived shape has
    // been destroyed.
    if (PhysicsWorld* physics = GetWorld().FindSystem<PhysicsWorld>()) physics->Unregister(*this);
  }
}

void Collider::SetTrigger(bool isTrigger) {
  m_IsTrigger = isTrigger;
  if (m_ProxyId >= 0) {
    if (PhysicsWorld* physics = GetWorld().FindSystem<PhysicsWorld>()) physics->TriggerChanged(*this);
  }
}

void Collider::SetCenter(const Vec3& center) {
  m_Center = center;
  MarkShapeDirty();
}

void Collider::OnLayerChanged() {
  if (m_ProxyId >= 0) {
    if (PhysicsWorld* physics = GetWorld().FindSystem<PhysicsWorld>()) physics->LayerChanged(*this);
  }
}

void Collider::MarkShapeDirty() {
  m_ShapeDirty = true;
  // A grown collider must be found where it now reaches, not only after the next sync.
  if (m_ProxyId >= 0) {
    if (PhysicsWorld* physics = GetWorld().FindSystem<PhysicsWorld>()) physics->ShapeChanged(*this);
  }
}

// The cache is keyed on the transform's change stamp plus the dirty flag. m_ShapeDirty starts
// true, so the first call computes whatever the stamp is. The returned reference shows new
// contents after the next recompute.
const WorldShape& Collider::GetWorldShape() const {
  const std::uint64_t stamp = GetObject().GetTransform().GetChangeStamp();
  if (m_ShapeDirty || stamp != m_ShapeStamp) {
    m_Shape = ComputeWorldShape();
    m_BoundsCache = m_Shape.Bounds();
    m_ShapeStamp = stamp;
    m_ShapeDirty = false;
  }
  return m_Shape;
}

void Collider::AdoptShape(const WorldShape& shape) const {
  m_Shape = shape;
  m_BoundsCache = shape.Bounds();
  // Call this after the transform has moved: a stamp taken earlier would no longer match, and the
  // next GetWorldShape would compute the shape again.
  m_ShapeStamp = GetObject().GetTransform().GetChangeStamp();
  m_ShapeDirty = false;
}

Rigidbody* Collider::GetAttachedRigidbody() const { return GetObject().GetComponentInParent<Rigidbody>(); }

float Collider::RadiusScale() const {
  // A lossy scale of (1, -3, 2) gives 3: mirroring must not produce a negative radius.
  const Vec3 scale = glm::abs(GetTransform().GetLossyScale());
  return std::max({scale.x, scale.y, scale.z});
}

void Collider::OnLiveChanged(bool live) {
  if (live) {
    GetWorld().GetSystem<PhysicsWorld>().Register(*this);
  } else if (PhysicsWorld* physics = GetWorld().FindSystem<PhysicsWorld>()) {
    // Called without checking m_ProxyId, because a collider still waiting in the pending list has
    // no slot but must be taken off that list too.
    physics->Unregister(*this);
  }
  Component::OnLiveChanged(live);
}

}  // namespace Engine
