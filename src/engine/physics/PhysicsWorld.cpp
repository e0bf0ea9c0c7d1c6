/*
 * Keeps a table of registered colliders in step with a broadphase grid and answers overlap, sphere
 * and ray queries from the two. A collider's index in m_Proxies is also its id in the grid; a
 * query gets candidate ids from the grid's enlarged boxes, then exact shape tests decide. A
 * dropped collider leaves the grid at once, but its slot is reused only after ReleaseDropped has
 * cleared the pairs and events naming it. Registrations that arrive during trigger delivery wait
 * for FlushPending. Queries share scratch vectors such as m_Candidates, so one must finish before
 * the next starts.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {
// How far a collider may move from where the grid last put it before the grid hears of it.
constexpr float GridMargin = 0.1f;
}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : m_World(world) {}

PhysicsWorld::~PhysicsWorld() {
  // The world destroys its objects before its systems; anything left must not point back here.
  for (Proxy& proxy : m_Proxies) {
    if (proxy.collider != nullptr) proxy.collider->m_ProxyId = -1;
  }
}

// Registration -------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  if (collider.m_ProxyId >= 0) return;
  // A queued collider keeps m_ProxyId at -1, so the check above cannot catch a second call; the
  // search of the list does.
  if (m_Delivering) {
    if (std::find(m_PendingColliders.begin(), m_PendingColliders.end(), &collider) ==
        m_PendingColliders.end()) {
      m_PendingColliders.push_back(&collider);
    }
    return;
  }
  std::uint32_t id = 0;
  if (m_FreeSlots.empty()) {
    id = static_cast<std::uint32_t>(m_Proxies.size());
    m_Proxies.emplace_back();
  } else {
    id = m_FreeSlots.back();
    m_FreeSlots.pop_back();
  }
  Proxy& proxy = m_Proxies[id];
  // The reset leaves bodyEpoch at 0, while m_BodyEpoch starts at 1 and only grows, so the Refresh
  // below is certain to look up the owning body.
  proxy = Proxy{};
  proxy.collider = &collider;
  proxy.object = &collider.GetObject();
  // Freed slots are reused last in, first out, so slot order says nothing about age. The serial
  // does, and query results are ordered by it.
  proxy.serial = m_NextSerial++;
  proxy.trigger = collider.IsTrigger();
  proxy.controller = collider.IsController();
  proxy.layer = static_cast<std::uint8_t>(collider.GetLayer());
  collider.m_ProxyId = static_cast<std::int32_t>(id);
  // Comes last because it files the collider under GroupOf, which reads the trigger flag and layer
  // copied above.
  Refresh(id);
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.m_ProxyId < 0) {
    // It may still be queued from a callback; left there, FlushPending would register a collider
    // that has already gone.
    std::erase(m_PendingColliders, &collider);
    return;
  }
  const auto id = static_cast<std::uint32_t>(collider.m_ProxyId);
  collider.m_ProxyId = -1;
  // The null is what At() reports from here on, and how pairs and events still naming this slot
  // are recognised as dropped.
  m_Proxies[id].collider = nullptr;
  m_Grid.Remove(id);
  // The slot and its pairs are released at the next step, never while someone walks them.
  m_DeadSlots.push_back(id);
}

void PhysicsWorld::Register(Rigidbody& body) {
  // Proxies remember the epoch of their last body lookup, so raising it makes the next sync look
  // up the owner of each collider again, including those that stood still.
  ++m_BodyEpoch;
  // Keeps the first body of an object as its owner; a second one is listed for stepping but owns
  // no colliders until the first leaves.
  m_BodyOwners.try_emplace(&body.GetObject(), &body);
  if (m_Delivering) {
    m_PendingBodies.push_back(&body);
  } else {
    m_Bodies.push_back(&body);
  }
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  ++m_BodyEpoch;
  std::erase(m_PendingBodies, &body);
  // Nulled rather than erased, so the other bodies keep their positions in the list until
  // ReleaseDropped compacts it.
  std::replace(m_Bodies.begin(), m_Bodies.end(), &body, static_cast<Rigidbody*>(nullptr));
  const Object* owner = &body.GetObject();
  // Only the body named as owner gives up the entry; when a second body on the object leaves, the
  // first stays in charge.
  if (auto it = m_BodyOwners.find(owner); it != m_BodyOwners.end() && it->second == &body) {
    m_BodyOwners.erase(it);
    // A second body on the same object takes over.
    for (Rigidbody* other : m_Bodies) {
      if (other != nullptr && &other->GetObject() == owner) {
        m_BodyOwners.emplace(owner, other);
        break;
      }
    }
  }
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
  if (collider.m_ProxyId >= 0) Refresh(static_cast<std::uint32_t>(collider.m_ProxyId));
}

void PhysicsWorld::TriggerChanged(Collider& collider) {
  if (collider.m_ProxyId < 0) return;
  const auto id = static_cast<std::uint32_t>(collider.m_ProxyId);
  // Updated before Regroup, which works from the proxy's copy. A solid collider on layer 3 that
  // becomes a trigger goes from group 6 to group 7.
  m_Proxies[id].trigger = collider.IsTrigger();
  Regroup(id);
}

void PhysicsWorld::LayerChanged(Collider& collider) {
  if (collider.m_ProxyId < 0) return;
  const auto id = static_cast<std::uint32_t>(collider.m_ProxyId);
  m_Proxies[id].layer = static_cast<std::uint8_t>(collider.GetLayer());
  Regroup(id);
}

void PhysicsWorld::Regroup(std::uint32_t id) {
  // Filed again at once, so the very next query finds the collider where it now belongs.
  const std::uint32_t group = GroupOf(m_Proxies[id]);
  // Passes the stored box back unchanged: it already includes the margin, and expanding it again
  // would make it grow with each flip.
  if (m_Grid.Contains(id) && m_Grid.GetGroup(id) != group) m_Grid.Set(id, m_Grid.GetBounds(id), group);
}

std::uint64_t PhysicsWorld::SolidGroups(std::uint32_t layerMask) {
  // Spreads the 32 layer bits to the even bits of 64: layer L to bit 2L.
  std::uint64_t x = layerMask;
  // Each round halves the size of the blocks and moves the upper half of each block up, until
  // single bits stand one apart. Layers 0 and 2 (mask 0x5) come out as bits 0 and 4 (0x11).
  x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
  x = (x | (x << 8)) & 0x00FF00FF00FF00FFull;
  x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Full;
  x = (x | (x << 2)) & 0x3333333333333333ull;
  x = (x | (x << 1)) & 0x5555555555555555ull;
  return x;
}

std::uint64_t PhysicsWorld::QueryGroups(std::uint32_t layerMask, QueryTriggers triggers) {
  const std::uint64_t solid = SolidGroups(layerMask);
  // Shifting by one turns each solid group 2L into its trigger group 2L + 1: layer 2 alone gives
  // 0x10 for solids and 0x30 with triggers.
  return triggers == QueryTriggers::Ignore ? solid : solid | (solid << 1);
}

void PhysicsWorld::ReleaseDropped() {
  if (!m_DeadSlots.empty()) {
    // Pairs are erased without queueing an exit, which is what makes a dropped collider leave
    // silently. This has to precede the release of the slots, or a new collider in the same slot
    // would inherit the old pairs.
    std::erase_if(m_Pairs, [&](std::uint64_t key) {
      return At(static_cast<std::uint32_t>(key >> 32)) == nullptr ||
             At(static_cast<std::uint32_t>(key & 0xffffffffu)) == nullptr;
    });
    // Undelivered events of a dropped collider must not reach whoever gets its slot next.
    std::erase_if(m_Events,
                  [&](const TriggerEvent& e) { return At(e.trigger) == nullptr || At(e.other) == nullptr; });
    m_FreeSlots.insert(m_FreeSlots.end(), m_DeadSlots.begin(), m_DeadSlots.end());
    m_DeadSlots.clear();
  }
  std::erase(m_Bodies, nullptr);
}

void PhysicsWorld::FlushPending() {
  // The caller must have cleared m_Delivering first; otherwise Register would put each collider
  // straight back into the queue.
  auto colliders = std::move(m_PendingColliders);
  m_PendingColliders.clear();
  for (Collider* collider : colliders) Register(*collider);
  m_Bodies.insert(m_Bodies.end(), m_PendingBodies.begin(), m_PendingBodies.end());
  m_PendingBodies.clear();
}

// Broadphase upkeep --------------------------------------------------------------------------

void PhysicsWorld::RefreshBody(Proxy& proxy) {
  // The nearest live body on the object or an ancestor; a walk up is far cheaper than asking
  // every component of every ancestor for its type.
  proxy.body = nullptr;
  if (!m_BodyOwners.empty()) {
    // Starts at the collider's own object, so a body there wins over one on a parent.
    for (const Transform* t = &proxy.object->GetTransform(); t != nullptr; t = t->GetParent()) {
      if (auto it = m_BodyOwners.find(&t->GetObject()); it != m_BodyOwners.end()) {
        proxy.body = it->second;
        break;
      }
    }
  }
  // Together with the hierarchy version this records what the answer was based on; Refresh repeats
  // the walk only when one of the two has changed.
  proxy.bodyEpoch = m_BodyEpoch;
  proxy.hierarchy = m_World.GetHierarchyVersion();
  proxy.mover = proxy.body != nullptr || proxy.controller;
}

void PhysicsWorld::Refresh(std::uint32_t id) {
  Proxy& proxy = m_Proxies[id];
  const Collider& collider = *proxy.collider;
  const std::uint64_t stamp = proxy.object->GetTransform().GetChangeStamp();
  // A newly registered slot is not in the grid yet, so it counts as reshaped and gets its first
  // box whatever its stamp says.
  const bool reshaped = collider.m_ShapeDirty || !m_Grid.Contains(id);
  const bool moved = reshaped || stamp != proxy.stamp;
  if (moved) {
    // The grid keeps a box a little larger than the shape, so that small moves (a resting body's
    // jitter, a step's walk) leave it alone and queries between syncs still see the collider.
    const Aabb& bounds = collider.GetBounds();
    // The test is against the box as filed, so small moves cannot add up unnoticed. A shape
    // spanning 0 to 1 is filed as -0.1 to 1.1; shifted by 0.06 it still fits, shifted by 0.15 it
    // reaches 1.15 and is filed again.
    if (reshaped || !m_Grid.GetBounds(id).Contains(bounds))
      m_Grid.Set(id, bounds.Expanded(GridMargin), GroupOf(proxy));
    // Stored even when the box was left alone, so the same move is not checked again at the next
    // sync.
    proxy.stamp = stamp;
  }
  // The owning body changes only with the bodies or the hierarchy (a re-parent moves the
  // world's hierarchy version and the stamp too); a plain move keeps it, and walking up the
  // ancestors for every moved collider was a visible share of a crowded step.
  if (proxy.bodyEpoch != m_BodyEpoch || proxy.hierarchy != m_World.GetHierarchyVersion()) RefreshBody(proxy);
}

void PhysicsWorld::SyncTransforms() {
  // Both lists are rebuilt in rising slot order, which the trigger pair walk relies on to keep its
  // keys sorted cheaply.
  m_BodyColliders.clear();
  m_Movers.clear();
  for (std::uint32_t id = 0; id < m_Proxies.size(); ++id) {
    Proxy& proxy = m_Proxies[id];
    if (proxy.collider == nullptr) continue;
    // The epoch is compared as well as the stamp, because a body can come or go without its
    // colliders moving.
    if (proxy.object->GetTransform().GetChangeStamp() != proxy.stamp || proxy.bodyEpoch != m_BodyEpoch)
      Refresh(id);
    if (proxy.body != nullptr) m_BodyColliders.push_back(id);
    if (proxy.mover) m_Movers.push_back(id);
  }
  m_LastSyncFrame = m_World.GetTime().frameCount;
}

void PhysicsWorld::AutoSync() {
  // Runs at most once per frame number. Transforms edited after that reach the grid with the next
  // physics step or an explicit SyncTransforms.
  if (m_World.GetTime().frameCount != m_LastSyncFrame) SyncTransforms();
}

// Queries ------------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Collider& collider, std::uint32_t layerMask, QueryTriggers triggers) const {
  if (triggers == QueryTriggers::Ignore && collider.IsTrigger()) return false;
  // The shift needs a layer from 0 to 31. Layer 3 tests bit 0x8.
  if ((layerMask & (1u << collider.GetLayer())) == 0) return false;
  // An object awaiting destruction still has its colliders in the grid, so they are filtered out
  // here.
  return !collider.GetObject().IsDestroyRequested();
}

void PhysicsWorld::SortBySerial(std::vector<Collider*>& colliders) const {
  // Indexes by m_ProxyId, so each collider in the list must be registered.
  auto serial = [&](const Collider* c) { return m_Proxies[static_cast<std::size_t>(c->m_ProxyId)].serial; };
  if (colliders.size() > 16) {
    std::sort(colliders.begin(), colliders.end(),
              [&](const Collider* a, const Collider* b) { return serial(a) < serial(b); });
    return;
  }
  // Results are mostly a handful: an insertion sort beats the general one by far there.
  for (std::size_t i = 1; i < colliders.size(); ++i) {
    Collider* moving = colliders[i];
    const std::uint64_t key = serial(moving);
    std::size_t j = i;
    // Shifts later registrations up until the gap fits: serials 5, 2, 9, 3 become 2, 5, 9, 3 and
    // then 2, 3, 5, 9.
    for (; j > 0 && serial(colliders[j - 1]) > key; --j) colliders[j] = colliders[j - 1];
    colliders[j] = moving;
  }
}

std::size_t PhysicsWorld::OverlapShape(const WorldShape& shape, std::uint32_t layerMask,
                                       QueryTriggers triggers, std::vector<Collider*>& out) {
  out.clear();
  AutoSync();
  const Aabb bounds = shape.Bounds();
  m_Candidates.clear();
  m_Grid.Query(bounds, QueryGroups(layerMask, triggers), m_Candidates);
  for (std::uint32_t id : m_Candidates) {
    if (Collider* collider = OverlapHit(id, shape, bounds, layerMask, triggers)) out.push_back(collider);
  }
  // The grid promises no registration order, so the hits are sorted before they are handed out.
  SortBySerial(out);
  return out.size();
}

Collider* PhysicsWorld::OverlapHit(std::uint32_t id, const WorldShape& shape, const Aabb& bounds,
                                   std::uint32_t layerMask, QueryTriggers triggers) const {
  Collider* collider = At(id);
  if (collider == nullptr || !Accepts(*collider, layerMask, triggers)) return nullptr;
  const WorldShape& other = collider->GetWorldShape();
  // The box test uses the shape's own bounds, without the grid's margin, and spares the costlier
  // shape test for candidates that only met the enlarged box.
  return collider->m_BoundsCache.Overlaps(bounds) && ShapesOverlap(shape, other) ? collider : nullptr;
}

// The hint is merely a slot number, and that slot may since have been emptied or given to another
// collider. It is therefore tested afresh with the same conditions as a searched one. The grid has
// to confirm the slot before `says` runs, because At() does no range check and an unset hint holds
// the largest value.
template <typename Accept>
bool PhysicsWorld::AnyInSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                               QueryTriggers triggers, Accept accept, QueryHint* hint) {
  AutoSync();
  const WorldShape shape = WorldShape::Sphere(center, std::max(radius, 0.0f));
  const Aabb bounds = shape.Bounds();
  const std::uint64_t groups = QueryGroups(layerMask, triggers);
  const auto says = [&](std::uint32_t id) {
    const Collider* hit = OverlapHit(id, shape, bounds, layerMask, triggers);
    return hit != nullptr && accept(*hit);
  };
  // The hinted collider counts only where the search would have met it, so the answer is the
  // search's: a creature resting against the same wall is answered without one.
  if (hint != nullptr && m_Grid.Finds(hint->slot, bounds, groups) && says(hint->slot)) return true;
  std::uint32_t found = QueryHint{}.slot;
  const bool any = m_Grid.Any(bounds, groups, [&](std::uint32_t id) {
    if (!says(id)) return false;
    found = id;
    return true;
  });
  // A search that finds nothing leaves the old hint in place for the next ask.
  if (hint != nullptr && any) hint->slot = found;
  return any;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                               QueryTriggers triggers, QueryHint* hint) {
  return AnyInSphere(
      center, radius, layerMask, triggers, [](const Collider&) { return true; }, hint);
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                               QueryTriggers triggers, const Transform& ignored, QueryHint* hint) {
  // The filter applies to the hinted collider too, so one that has since been moved under
  // `ignored` no longer answers yes.
  return AnyInSphere(
      center, radius, layerMask, triggers,
      [&](const Collider& hit) { return !hit.GetObject().GetTransform().IsChildOf(ignored); }, hint);
}

std::size_t PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                        QueryTriggers triggers, std::vector<Collider*>& out) {
  // A negative radius is treated as zero, which makes the query a point test.
  return OverlapShape(WorldShape::Sphere(center, std::max(radius, 0.0f)), layerMask, triggers, out);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, layerMask, triggers, out);
  return out;
}

std::size_t PhysicsWorld::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                         std::uint32_t layerMask, QueryTriggers triggers,
                                         std::vector<Collider*>& out) {
  return OverlapShape(WorldShape::Capsule(point0, point1, std::max(radius, 0.0f)), layerMask, triggers, out);
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                                    std::uint32_t layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  OverlapCapsule(point0, point1, radius, layerMask, triggers, out);
  return out;
}

std::size_t PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     std::uint32_t layerMask, QueryTriggers triggers,
                                     std::vector<RaycastHit>& out) {
  // Cleared before the arguments are checked, so a rejected ray does not leave the caller with
  // earlier hits.
  out.clear();
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused along with a zero direction or negative
  // distance; an infinite distance passes.
  if (!(length > 1e-9f) || !(maxDistance >= 0.0f)) return 0;
  // With a unit direction, distances are in world units. Direction (0, -2, 0) and a surface 3
  // below the origin give a distance of 3, not 1.5.
  const Vec3 unit = direction / length;
  AutoSync();
  m_Candidates.clear();
  m_Grid.QueryRay(origin, unit, maxDistance, QueryGroups(layerMask, triggers), m_Candidates);
  for (std::uint32_t id : m_Candidates) {
    Collider* collider = At(id);
    if (collider == nullptr || !Accepts(*collider, layerMask, triggers)) continue;
    RaycastHit hit;
    if (!RaycastShape(collider->GetWorldShape(), origin, unit, maxDistance, hit.distance, hit.normal))
      continue;
    hit.collider = collider;
    hit.point = origin + unit * hit.distance;
    out.push_back(hit);
  }
  std::sort(out.begin(), out.end(), [&](const RaycastHit& a, const RaycastHit& b) {
    // Equal distances fall back to registration order, so the nearest hit does not depend on how
    // the grid lists its candidates.
    if (a.distance != b.distance) return a.distance < b.distance;
    return m_Proxies[static_cast<std::size_t>(a.collider->m_ProxyId)].serial <
           m_Proxies[static_cast<std::size_t>(b.collider->m_ProxyId)].serial;
  });
  return out.size();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  RaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
  return out;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers) {
  // Collects and sorts every hit, then takes the first, so it costs as much as RaycastAll. On a
  // miss `hit` is left untouched.
  if (RaycastAll(origin, direction, maxDistance, layerMask, triggers, m_RayHits) == 0) return false;
  if (hit != nullptr) *hit = m_RayHits.front();
  return true;
}

}  // namespace Engine
