// The moving half of PhysicsWorld: bodies, the character controller and trigger pairs.
#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {
// Resting contacts keep this much overlap so that ground tests by overlap still see them
// (Box2D calls it the linear slop).
constexpr float Slop = 0.005f;
constexpr int PushOutRounds = 4;
// A controller never moves further than this fraction of its radius between overlap checks.
constexpr float SubstepRadiusFraction = 0.5f;
constexpr int MaxSubsteps = 64;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}
}  // namespace

void PhysicsWorld::FixedStep(float fixedDt) {
  ReleaseDropped();
  SyncTransforms();
  StepBodies(fixedDt);
  UpdateTriggerPairs();
  DeliverTriggerEvents();
}

// Bodies -------------------------------------------------------------------------------------

void PhysicsWorld::StepBodies(float dt) {
  for (Rigidbody* body : m_Bodies) {
    if (body != nullptr) body->Integrate(dt);
  }
  for (std::uint32_t id : m_BodyColliders) {
    Collider* collider = At(id);
    Rigidbody* body = m_Proxies[id].body;
    if (collider == nullptr) continue;
    if (!body->IsKinematic() && !collider->IsTrigger()) PushOut(*collider, body, 0.0f);
  }
  for (std::uint32_t id : m_BodyColliders) {
    if (At(id) != nullptr) Refresh(id);
  }
}

CollisionFlags PhysicsWorld::PushOut(Collider& mover, Rigidbody* body, float minGroundNormalY) {
  CollisionFlags flags = CollisionFlags::None;
  const Object& self = mover.GetObject();
  Transform& moved = body != nullptr ? body->GetTransform() : mover.GetTransform();
  for (int round = 0; round < PushOutRounds; ++round) {
    m_Candidates.clear();
    m_Grid.Query(mover.GetBounds(), m_Candidates);
    bool pushed = false;
    for (std::uint32_t id : m_Candidates) {
      Collider* other = At(id);
      if (other == nullptr || other->IsTrigger() || &other->GetObject() == &self ||
          other->GetObject().IsDestroyRequested()) {
        continue;
      }
      // Bodies rest on the static world; bodies pushing each other is beyond this engine.
      if (body != nullptr && (m_Proxies[id].body != nullptr || other->IsController())) continue;
      Penetration contact;
      if (!ComputePenetration(mover.GetWorldShape(), other->GetWorldShape(), contact)) continue;
      if (contact.normal.y >= minGroundNormalY) {
        flags |= CollisionFlags::Below;
      } else if (contact.normal.y <= -minGroundNormalY) {
        flags |= CollisionFlags::Above;
      } else {
        flags |= CollisionFlags::Sides;
      }
      if (contact.depth <= Slop) continue;
      moved.SetPosition(moved.GetPosition() + contact.normal * (contact.depth - Slop));
      if (body != nullptr) body->CancelVelocityInto(contact.normal);
      pushed = true;
    }
    if (!pushed) break;
  }
  return flags;
}

CollisionFlags PhysicsWorld::MoveController(CharacterController& controller, const Vec3& delta,
                                            float minGroundNormalY) {
  Transform& transform = controller.GetTransform();
  const float length = glm::length(delta);
  const float reach = std::max(controller.GetWorldShape().radius * SubstepRadiusFraction, 1e-3f);
  const int steps = std::clamp(static_cast<int>(std::ceil(length / reach)), 1, MaxSubsteps);
  const Vec3 step = delta / static_cast<float>(steps);
  CollisionFlags flags = CollisionFlags::None;
  for (int i = 0; i < steps; ++i) {
    transform.SetPosition(transform.GetPosition() + step);
    flags |= PushOut(controller, nullptr, minGroundNormalY);
  }
  if (controller.m_ProxyId >= 0) Refresh(static_cast<std::uint32_t>(controller.m_ProxyId));
  return flags;
}

// Triggers -----------------------------------------------------------------------------------

void PhysicsWorld::UpdateTriggerPairs() {
  m_NewPairs.clear();
  for (std::uint32_t id = 0; id < m_Proxies.size(); ++id) {
    const Proxy& proxy = m_Proxies[id];
    if (proxy.collider == nullptr || !proxy.collider->IsTrigger()) continue;
    const Collider& trigger = *proxy.collider;
    if (trigger.GetObject().IsDestroyRequested()) continue;
    const WorldShape& shape = trigger.GetWorldShape();
    const Aabb bounds = shape.Bounds();
    m_Candidates.clear();
    m_Grid.Query(bounds, m_Candidates);
    for (std::uint32_t otherId : m_Candidates) {
      const Proxy& other = m_Proxies[otherId];
      if (other.collider == nullptr || otherId == id) continue;
      if (other.collider->IsTrigger() && otherId < id) continue;  // that trigger's own walk finds the pair
      if (!proxy.mover && !other.mover) continue;
      if (proxy.body != nullptr && proxy.body == other.body) continue;  // parts of one body
      const Collider& collider = *other.collider;
      if (&collider.GetObject() == &trigger.GetObject() || collider.GetObject().IsDestroyRequested())
        continue;
      const WorldShape& otherShape = collider.GetWorldShape();
      if (otherShape.Bounds().Overlaps(bounds) && ShapesOverlap(shape, otherShape)) {
        m_NewPairs.push_back(PairKey(id, otherId));
      }
    }
  }
  std::sort(m_NewPairs.begin(), m_NewPairs.end());
  m_NewPairs.erase(std::unique(m_NewPairs.begin(), m_NewPairs.end()), m_NewPairs.end());

  // Exits first, so that a collider moving from one zone straight into another hears them in
  // the order they happened.
  m_Events.clear();
  auto split = [](std::uint64_t key, bool enter) {
    return TriggerEvent{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xffffffffu),
                        enter};
  };
  m_Enters.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < m_Pairs.size() || j < m_NewPairs.size()) {
    if (j == m_NewPairs.size() || (i < m_Pairs.size() && m_Pairs[i] < m_NewPairs[j])) {
      m_Events.push_back(split(m_Pairs[i++], false));
    } else if (i == m_Pairs.size() || m_NewPairs[j] < m_Pairs[i]) {
      m_Enters.push_back(split(m_NewPairs[j++], true));
    } else {
      ++i;
      ++j;
    }
  }
  m_Events.insert(m_Events.end(), m_Enters.begin(), m_Enters.end());
  m_Pairs.swap(m_NewPairs);
}

void PhysicsWorld::DeliverTriggerEvents() {
  if (m_Events.empty()) return;
  m_Delivering = true;
  for (const TriggerEvent& event : m_Events) {
    Collider* a = At(event.a);
    Collider* b = At(event.b);
    if (a == nullptr || b == nullptr) continue;
    if (!Notify(a->GetObject(), event.a, event.b, event.enter)) continue;
    Notify(At(event.b)->GetObject(), event.b, event.a, event.enter);
  }
  m_Delivering = false;
  m_Events.clear();
  FlushPending();
}

bool PhysicsWorld::Notify(Object& object, std::uint32_t self, std::uint32_t other, bool enter) {
  // Index loop and re-checks: a callback may disable colliders or add components.
  for (std::size_t i = 0; i < object.GetAllComponents().size(); ++i) {
    auto* behaviour = dynamic_cast<Behaviour*>(object.GetAllComponents()[i].get());
    if (behaviour == nullptr || !behaviour->IsActiveAndEnabled()) continue;
    Collider& otherCollider = *At(other);
    if (enter) {
      behaviour->OnTriggerEnter(otherCollider);
    } else {
      behaviour->OnTriggerExit(otherCollider);
    }
    if (At(self) == nullptr || At(other) == nullptr) return false;
  }
  return true;
}

}  // namespace Engine
