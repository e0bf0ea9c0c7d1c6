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
// Resting bodies keep this much overlap so that a ground test by an overlap at the body's own
// size still sees the ground (Box2D calls it the linear slop).
constexpr float Slop = 0.005f;
// A controller stops this far short of what it runs into, and anything within it counts as
// touched: walls are never entered, and standing still on the ground still reads as grounded.
constexpr float ControllerSkin = 0.005f;
// Below this a push-out is float noise, not a contact to resolve.
constexpr float DepthNoise = 1e-5f;
constexpr int PushOutRounds = 4;
// A controller never moves further than this fraction of its radius between overlap checks, so
// its core cannot cross the middle of a thin wall and come out on the far side.
constexpr float SubstepRadiusFraction = 0.5f;
// Bounds the work of one absurdly long move (about a kilometre for a creature of radius 0.5);
// anything longer in one call is a teleport and belongs on the transform.
constexpr int MaxSubsteps = 4096;

std::uint64_t PairKey(std::uint32_t trigger, std::uint32_t other) {
  return (static_cast<std::uint64_t>(trigger) << 32) | other;
}
}  // namespace

void PhysicsWorld::FixedStep(float fixedDt) {
  ReleaseDropped();
  SyncTransforms();
  StepBodies(fixedDt);
  UpdateTriggerPairs();
}

void PhysicsWorld::EndOfFrame() {
  if (m_Pairs.empty() && m_Events.empty()) return;
  m_Delivering = true;
  // A callback may request further destructions: their pairs end in the same delivery.
  for (EndDoomedPairs(); !m_Events.empty(); EndDoomedPairs()) DeliverTriggerEvents();
  m_Delivering = false;
  FlushPending();
}

// Bodies -------------------------------------------------------------------------------------

void PhysicsWorld::StepBodies(float dt) {
  for (Rigidbody* body : m_Bodies) {
    if (body != nullptr) body->Integrate(dt);
  }
  for (std::uint32_t id : m_BodyColliders) {
    Collider* collider = At(id);
    Rigidbody* body = m_Proxies[id].body;
    if (collider == nullptr || body->IsKinematic() || collider->IsTrigger()) continue;
    m_Blockers.clear();
    GatherBlockers(*collider, body, collider->GetBounds(), m_Blockers);
    if (!m_Blockers.empty()) PushOut(*collider, body, m_Blockers, 0.0f);
  }
  for (std::uint32_t id : m_BodyColliders) {
    if (At(id) != nullptr) Refresh(id);
  }
}

void PhysicsWorld::GatherBlockers(const Collider& mover, const Rigidbody* body, const Aabb& region,
                                  std::vector<std::uint32_t>& out) {
  const Object& self = mover.GetObject();
  m_Candidates.clear();
  m_Grid.Query(region, m_Candidates);
  for (std::uint32_t id : m_Candidates) {
    const Collider* other = At(id);
    if (other == nullptr || other->IsTrigger() || &other->GetObject() == &self) continue;
    // Bodies rest on the static world; bodies pushing each other is beyond this engine.
    if (body != nullptr && (m_Proxies[id].body != nullptr || other->IsController())) continue;
    if (other->GetObject().IsDestroyRequested() || !other->GetBounds().Overlaps(region)) continue;
    // What a creature carries moves with it and can never stand in its way.
    if (mover.IsController() && other->GetTransform().IsChildOf(mover.GetTransform())) continue;
    out.push_back(id);
  }
}

CollisionFlags PhysicsWorld::PushOut(Collider& mover, Rigidbody* body,
                                     const std::vector<std::uint32_t>& blockers, float minGroundNormalY) {
  CollisionFlags flags = CollisionFlags::None;
  Transform& moved = body != nullptr ? body->GetTransform() : mover.GetTransform();
  // A controller looks two skins out and settles one skin out, so a resting contact is seen
  // again on the next move however the float rounding fell.
  const float reach = body != nullptr ? 0.0f : 2.0f * ControllerSkin;
  const float keep = body != nullptr ? Slop : ControllerSkin;
  for (int round = 0; round < PushOutRounds; ++round) {
    bool pushed = false;
    for (std::uint32_t id : blockers) {
      WorldShape shape = mover.GetWorldShape();
      shape.radius += reach;
      Penetration contact;
      if (!ComputePenetration(shape, At(id)->GetWorldShape(), contact)) continue;
      if (contact.normal.y >= minGroundNormalY) {
        flags |= CollisionFlags::Below;
      } else if (contact.normal.y <= -minGroundNormalY) {
        flags |= CollisionFlags::Above;
      } else {
        flags |= CollisionFlags::Sides;
      }
      if (contact.depth <= keep + DepthNoise) continue;
      moved.SetPosition(moved.GetPosition() + contact.normal * (contact.depth - keep));
      if (body != nullptr) body->CancelVelocityInto(contact.normal);
      pushed = true;
    }
    if (!pushed) break;
  }
  return flags;
}

CollisionFlags PhysicsWorld::MoveController(CharacterController& controller, const Vec3& delta,
                                            float minGroundNormalY) {
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z))
    return CollisionFlags::None;
  AutoSync();
  Transform& transform = controller.GetTransform();
  const float length = glm::length(delta);
  // Sliding never carries the capsule further than the move itself in any direction.
  m_Blockers.clear();
  GatherBlockers(controller, nullptr, controller.GetBounds().Expanded(length + ControllerSkin), m_Blockers);
  CollisionFlags flags = CollisionFlags::None;
  if (m_Blockers.empty()) {
    transform.SetPosition(transform.GetPosition() + delta);
  } else {
    const float reach = std::max(controller.GetWorldShape().radius * SubstepRadiusFraction, 1e-3f);
    const int steps =
        static_cast<int>(std::clamp(std::ceil(length / reach), 1.0f, static_cast<float>(MaxSubsteps)));
    const Vec3 step = delta / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
      transform.SetPosition(transform.GetPosition() + step);
      flags |= PushOut(controller, nullptr, m_Blockers, minGroundNormalY);
    }
  }
  if (controller.m_ProxyId >= 0) Refresh(static_cast<std::uint32_t>(controller.m_ProxyId));
  return flags;
}

// Triggers -----------------------------------------------------------------------------------

bool PhysicsWorld::CanPair(std::uint32_t triggerId, std::uint32_t otherId) const {
  const Proxy& self = m_Proxies[triggerId];
  const Proxy& other = m_Proxies[otherId];
  if (other.collider == nullptr || otherId == triggerId) return false;
  if (other.collider->IsTrigger() && otherId < triggerId) return false;  // that trigger's own walk finds it
  if (!self.mover && !other.mover) return false;
  if (self.body != nullptr && self.body == other.body) return false;  // parts of one body
  const Object& a = self.collider->GetObject();
  const Object& b = other.collider->GetObject();
  if (&a == &b || b.IsDestroyRequested()) return false;
  // A creature's own zones never report the creature itself.
  const Transform& ta = a.GetTransform();
  const Transform& tb = b.GetTransform();
  if (other.collider->IsController() && ta.IsChildOf(tb)) return false;
  if (self.collider->IsController() && tb.IsChildOf(ta)) return false;
  return true;
}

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
      if (!CanPair(id, otherId)) continue;
      const WorldShape& otherShape = m_Proxies[otherId].collider->GetWorldShape();
      if (otherShape.Bounds().Overlaps(bounds) && ShapesOverlap(shape, otherShape)) {
        m_NewPairs.push_back(PairKey(id, otherId));
      }
    }
  }
  std::sort(m_NewPairs.begin(), m_NewPairs.end());
  m_NewPairs.erase(std::unique(m_NewPairs.begin(), m_NewPairs.end()), m_NewPairs.end());

  // Exits first, so that a collider moving from one zone straight into another hears them in
  // the order they happened. Events of several steps in one frame queue up in step order.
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

void PhysicsWorld::EndDoomedPairs() {
  std::erase_if(m_Pairs, [&](std::uint64_t key) {
    const auto triggerId = static_cast<std::uint32_t>(key >> 32);
    const auto otherId = static_cast<std::uint32_t>(key & 0xffffffffu);
    const Collider* trigger = At(triggerId);
    const Collider* other = At(otherId);
    if (trigger == nullptr || other == nullptr) return false;  // dropped: ends silently next step
    if (!trigger->GetObject().IsDestroyRequested() && !other->GetObject().IsDestroyRequested()) return false;
    m_Events.push_back({triggerId, otherId, false});
    return true;
  });
}

void PhysicsWorld::DeliverTriggerEvents() {
  m_Delivery.swap(m_Events);
  m_Events.clear();
  for (const TriggerEvent& event : m_Delivery) {
    Collider* trigger = At(event.trigger);
    Collider* other = At(event.other);
    if (trigger == nullptr || other == nullptr) continue;
    if (!Notify(trigger->GetObject(), event.trigger, event.other, event.enter)) continue;
    Notify(At(event.other)->GetObject(), event.other, event.trigger, event.enter);
  }
  m_Delivery.clear();
}

bool PhysicsWorld::Notify(Object& object, std::uint32_t self, std::uint32_t other, bool enter) {
  // An object on its way out takes no further part in the frame.
  if (object.IsDestroyRequested()) return true;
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
    if (object.IsDestroyRequested()) break;
  }
  return true;
}

}  // namespace Engine
