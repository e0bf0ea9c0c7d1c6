/*
 * Moves one body by its velocity and keeps it registered with the PhysicsWorld while it is live.
 * AddForce either gathers an acceleration that the next Integrate spends once, or changes the
 * velocity directly. Within a step PhysicsWorld integrates the bodies first and then calls
 * CancelVelocityInto for contacts that push them out.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

// PhysicsWorld holds plain pointers to its bodies, so one destroyed while still registered must
// take itself out.
Rigidbody::~Rigidbody() {
  if (m_Registered) {
    if (PhysicsWorld* physics = GetWorld().FindSystem<PhysicsWorld>()) physics->Unregister(*this);
  }
}

void Rigidbody::SetMass(float mass) {
  ENGINE_ASSERT(mass > 0.0f, "a rigid body needs a positive mass");
  // Keeps the old mass on bad input, because AddForce divides by it.
  m_Mass = mass > 0.0f ? mass : m_Mass;
}

void Rigidbody::SetKinematic(bool isKinematic) {
  m_IsKinematic = isKinematic;
  if (isKinematic) m_PendingAcceleration = Vec3(0.0f);
}

void Rigidbody::SetDrag(float drag) { m_Drag = std::max(drag, 0.0f); }
void Rigidbody::SetAngularDrag(float angularDrag) { m_AngularDrag = std::max(angularDrag, 0.0f); }

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (m_IsKinematic) return;
  switch (mode) {
    case ForceMode::Force: m_PendingAcceleration += force / m_Mass; break;
    case ForceMode::Acceleration: m_PendingAcceleration += force; break;
    case ForceMode::Impulse: m_Velocity += force / m_Mass; break;
    case ForceMode::VelocityChange: m_Velocity += force; break;
  }
}

void Rigidbody::Integrate(float dt) {
  Transform& transform = GetTransform();
  if (m_PendingPosition) transform.SetPosition(*m_PendingPosition);
  if (m_PendingRotation) transform.SetRotation(*m_PendingRotation);
  m_PendingPosition.reset();
  m_PendingRotation.reset();
  if (m_IsKinematic) return;

  const Vec3 acceleration = m_PendingAcceleration + (m_UseGravity ? Gravity : Vec3(0.0f));
  m_PendingAcceleration = Vec3(0.0f);
  m_Velocity += acceleration * dt;
  // At drag 2 and a step of 0.02 s the factor is 0.96. The clamp makes huge drag stop the body
  // instead of reversing it.
  m_Velocity *= std::clamp(1.0f - m_Drag * dt, 0.0f, 1.0f);
  if (m_Velocity != Vec3(0.0f)) transform.SetPosition(transform.GetPosition() + m_Velocity * dt);

  m_AngularVelocity *= std::clamp(1.0f - m_AngularDrag * dt, 0.0f, 1.0f);
  const float speed = glm::length(m_AngularVelocity);
  if (speed > 1e-6f) {
    const Quat turn = glm::angleAxis(speed * dt, m_AngularVelocity / speed);
    transform.SetRotation(glm::normalize(turn * transform.GetRotation()));
  }
}

void Rigidbody::CancelVelocityInto(const Vec3& normal) {
  // Velocity (3, -2, 0) against normal (0, 1, 0) gives -2 and leaves (3, 0, 0); a body already
  // leaving the surface keeps its speed.
  const float into = glm::dot(m_Velocity, normal);
  if (into < 0.0f) m_Velocity -= normal * into;
}

void Rigidbody::OnLiveChanged(bool live) {
  if (live && !m_Registered) {
    m_Registered = true;
    GetWorld().GetSystem<PhysicsWorld>().Register(*this);
  } else if (!live && m_Registered) {
    m_Registered = false;
    if (PhysicsWorld* physics = GetWorld().FindSystem<PhysicsWorld>()) physics->Unregister(*this);
  }
  Component::OnLiveChanged(live);
}

}  // namespace Engine
