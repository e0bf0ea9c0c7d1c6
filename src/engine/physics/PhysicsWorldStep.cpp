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
    if (m_Blockers.empty()) continue;
    WorldShape shape = collider->GetWorldShape();
    Vec3 push{0.0f};
    PushOut(shape, body, m_Blockers, 0.0f, push);
    if (push == Vec3(0.0f)) continue;
    body->GetTransform().SetPosition(body->GetTransform().GetPosition() + push);
    // The body's other colliders moved too and recompute theirs when next asked.
    collider->AdoptShape(shape);
  }
  for (std::uint32_t id : m_BodyColliders) {
    if (At(id) != nullptr) Refresh(id);
  }
}

void PhysicsWorld::GatherBlockers(const Collider& mover, const Rigidbody* body, const Aabb& region,
                                  std::vector<std::uint32_t>& out) {
  const Object& self = mover.GetObject();
  m_Candidates.clear();
  m_Grid.Query(region, SolidGroups(Layers::Everything), m_Candidates);
  for (std::uint32_t id : m_Candidates) {
    const Proxy& proxy = m_Proxies[id];
    if (proxy.collider == nullptr || proxy.trigger || proxy.object == &self) continue;
    // Bodies rest on the static world; bodies pushing each other is beyond this engine.
    if (body != nullptr && proxy.mover) continue;
    if (proxy.object->IsDestroyRequested() || !proxy.collider->GetBounds().Overlaps(region)) continue;
    // What a creature carries moves with it and can never stand in its way.
    if (mover.IsController() && proxy.object->GetTransform().IsChildOf(self.GetTransform())) continue;
    out.push_back(id);
  }
}

CollisionFlags PhysicsWorld::PushOut(WorldShape& shape, Rigidbody* body,
                                     const std::vector<std::uint32_t>& blockers, float minGroundNormalY,
                                     Vec3& displacement) {
  CollisionFlags flags = CollisionFlags::None;
  // A controller looks two skins out and settles one skin out, so a resting contact is seen
  // again on the next move however the float rounding fell.
  const float reach = body != nullptr ? 0.0f : 2.0f * ControllerSkin;
  const float keep = body != nullptr ? Slop : ControllerSkin;
  for (int round = 0; round < PushOutRounds; ++round) {
    bool pushed = false;
    for (std::uint32_t id : blockers) {
      WorldShape probe = shape;
      probe.radius += reach;
      Penetration contact;
      if (!ComputePenetration(probe, At(id)->GetWorldShape(), contact)) continue;
      if (contact.normal.y >= minGroundNormalY) {
        flags |= CollisionFlags::Below;
      } else if (contact.normal.y <= -minGroundNormalY) {
        flags |= CollisionFlags::Above;
      } else {
        flags |= CollisionFlags::Sides;
      }
      if (contact.depth <= keep + DepthNoise) continue;
      const Vec3 push = contact.normal * (contact.depth - keep);
      shape.a += push;
      shape.b += push;
      displacement += push;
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
  // The capsule is moved as a shape and the transform set once at the end.
  WorldShape shape = controller.GetWorldShape();
  Vec3 moved = delta;
  if (m_Blockers.empty()) {
    shape.a += delta;
    shape.b += delta;
  } else {
    const float reach = std::max(shape.radius * SubstepRadiusFraction, 1e-3f);
    const int steps =
        static_cast<int>(std::clamp(std::ceil(length / reach), 1.0f, static_cast<float>(MaxSubsteps)));
    const Vec3 step = delta / static_cast<float>(steps);
    moved = Vec3(0.0f);
    for (int i = 0; i < steps; ++i) {
      shape.a += step;
      shape.b += step;
      moved += step;
      flags |= PushOut(shape, nullptr, m_Blockers, minGroundNormalY, moved);
    }
  }
  transform.SetPosition(transform.GetPosition() + moved);
  controller.AdoptShape(shape);
  if (controller.m_ProxyId >= 0) Refresh(static_cast<std::uint32_t>(controller.m_ProxyId));
  return flags;
}

// Triggers -----------------------------------------------------------------------------------

bool PhysicsWorld::CanPair(const Proxy& a, const Proxy& b) const {
  if (!a.trigger && !b.trigger) return false;
  if (a.body != nullptr && a.body == b.body) return false;  // parts of one body
  if (a.object == b.object || a.object->IsDestroyRequested() || b.object->IsDestroyRequested()) return false;
  // A creature's own zones never report the creature itself.
  const Transform& ta = a.object->GetTransform();
  const Transform& tb = b.object->GetTransform();
  if (a.controller && tb.IsChildOf(ta)) return false;
  if (b.controller && ta.IsChildOf(tb)) return false;
  return true;
}

void PhysicsWorld::UpdateTriggerPairs() {
  // Every pair has a body or a controller on one side, so walking the movers finds them all;
  // zones that stand still and what stands in them never cost a thing.
  m_NewPairs.clear();
  m_LaterPairs.clear();
  const std::uint64_t triggerGroups = SolidGroups(Layers::Everything) << 1;
  for (std::uint32_t id : m_Movers) {
    const Proxy& mover = m_Proxies[id];
    if (mover.collider == nullptr || mover.object->IsDestroyRequested()) continue;
    const WorldShape& shape = mover.collider->GetWorldShape();
    const Aabb& bounds = mover.collider->GetBounds();
    m_Candidates.clear();
    // A trigger pairs with anything; anything else only with triggers.
    m_Grid.Query(bounds, mover.trigger ? BroadphaseGrid::AllGroups : triggerGroups, m_Candidates);
    const std::size_t batch = m_NewPairs.size();
    for (std::uint32_t otherId : m_Candidates) {
      const Proxy& other = m_Proxies[otherId];
      if (otherId == id || other.collider == nullptr) continue;
      if (other.mover && otherId < id) continue;  // that mover's own walk finds the pair
      if (!CanPair(mover, other)) continue;
      const Collider& collider = *other.collider;
      if (!collider.GetBounds().Overlaps(bounds) || !ShapesOverlap(shape, collider.GetWorldShape())) continue;
      // The trigger comes first; between two triggers the lower slot.
      const bool moverFirst = mover.trigger && (!other.trigger || id < otherId);
      if (moverFirst) {
        m_NewPairs.push_back(PairKey(id, otherId));
      } else {
        m_LaterPairs.push_back(PairKey(otherId, id));
      }
    }
    // The movers come in slot order, so the pairs a mover leads follow those of the movers before
    // it: sorting its own few (insertion) keeps the whole list in key order. The pairs it does
    // not lead (a zone or a lower trigger comes first) are sorted apart and merged in.
    for (std::size_t i = batch + 1; i < m_NewPairs.size(); ++i) {
      const std::uint64_t key = m_NewPairs[i];
      std::size_t j = i;
      for (; j > batch && m_NewPairs[j - 1] > key; --j) m_NewPairs[j] = m_NewPairs[j - 1];
      m_NewPairs[j] = key;
    }
  }
  // Kept safe should the movers ever come in another order.
  if (!std::is_sorted(m_NewPairs.begin(), m_NewPairs.end())) std::sort(m_NewPairs.begin(), m_NewPairs.end());
  if (!m_LaterPairs.empty()) {
    std::sort(m_LaterPairs.begin(), m_LaterPairs.end());
    m_MergedPairs.resize(m_NewPairs.size() + m_LaterPairs.size());
    std::merge(m_NewPairs.begin(), m_NewPairs.end(), m_LaterPairs.begin(), m_LaterPairs.end(),
               m_MergedPairs.begin());
    m_NewPairs.swap(m_MergedPairs);
  }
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
