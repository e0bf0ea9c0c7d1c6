#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WorldShape.h"

namespace Engine {

class CharacterController;
class Collider;
class Object;
class Rigidbody;
class Transform;
class World;

/// The collision world of one World: colliders and bodies register themselves while live. A
/// collider belongs to the live rigid body on its object or nearest ancestor, if any.
///
/// Each physics step moves the bodies, then finds the trigger pairs: a trigger overlapping any
/// collider, one of the two belonging to a body or being a character controller (never two parts
/// of one body, nor a controller and what it carries). The enters and exits of the frame's steps
/// are delivered at one point, the end of the frame (systems' EndOfFrame, before requested
/// destructions are carried out), in step order with each step's exits before its enters:
/// OnTriggerEnter/OnTriggerExit on the live behaviours of the trigger's object first, then on
/// the other object's. Colliders enabled during those calls join after them.
///
/// An object whose destruction was requested takes no further part: its pairs end at that same
/// point with exits, heard by the other side while the doomed collider still exists. A collider
/// that is disabled, deactivated or destroyed outright leaves its pairs silently, so no callback
/// ever sees a collider that is gone.
///
/// Queries see colliders in registration order. Shape edits (radius, size, centre), layer
/// changes and trigger flips reach the broadphase at once; transform edits at each physics step, at the first
/// query or controller move of a frame and on SyncTransforms(). A collider moved more than a tenth of a metre
/// since then is found only after the next of these.
class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void FixedStep(float fixedDt) override;
  /// Delivers the frame's trigger enters and exits.
  void EndOfFrame() override;

  // Queries. The vector forms clear `out`, fill it and return the count; colliders of objects
  // whose destruction was requested are skipped.
  std::size_t OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask, QueryTriggers triggers,
                            std::vector<Collider*>& out);
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                       std::uint32_t layerMask = Layers::Everything,
                                       QueryTriggers triggers = QueryTriggers::Include);
  /// Capsule between the centres of its two end spheres.
  std::size_t OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::uint32_t layerMask,
                             QueryTriggers triggers, std::vector<Collider*>& out);
  std::vector<Collider*> OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                        std::uint32_t layerMask = Layers::Everything,
                                        QueryTriggers triggers = QueryTriggers::Include);
  std::size_t OverlapShape(const WorldShape& shape, std::uint32_t layerMask, QueryTriggers triggers,
                           std::vector<Collider*>& out);
  /// True when OverlapSphere would find anything: it stops at the first collider found. With a
  /// `hint`, the collider that said yes to the caller's last ask is tried first.
  bool CheckSphere(const Vec3& center, float radius, std::uint32_t layerMask, QueryTriggers triggers,
                   QueryHint* hint = nullptr);
  /// True when OverlapSphere would find a collider outside `ignored`'s subtree (the asker's own
  /// parts): it stops at the first such collider.
  bool CheckSphere(const Vec3& center, float radius, std::uint32_t layerMask, QueryTriggers triggers,
                   const Transform& ignored, QueryHint* hint = nullptr);

  /// Nearest hit within `maxDistance` along `direction` (need not be unit). Rays that start
  /// inside a collider do not hit it.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = InfiniteDistance,
               std::uint32_t layerMask = Layers::Everything, RaycastHit* hit = nullptr,
               QueryTriggers triggers = QueryTriggers::Include);
  /// Every hit, nearest first.
  std::size_t RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                         std::uint32_t layerMask, QueryTriggers triggers, std::vector<RaycastHit>& out);
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance = InfiniteDistance,
                                     std::uint32_t layerMask = Layers::Everything,
                                     QueryTriggers triggers = QueryTriggers::Include);

  /// Puts every moved collider at its current place in the broadphase now.
  void SyncTransforms();
  /// Colliders registered now.
  std::size_t ColliderCount() const { return m_Proxies.size() - m_FreeSlots.size() - m_DeadSlots.size(); }
  /// Trigger pairs overlapping after the last step.
  std::size_t TriggerPairCount() const { return m_Pairs.size(); }

  // Internal: components register themselves; the controller moves through here.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  /// A registered collider's shape values changed: its place in the broadphase follows now.
  void ShapeChanged(Collider& collider);
  /// A registered collider turned into a trigger or back.
  void TriggerChanged(Collider& collider);
  /// A registered collider's object moved to another layer.
  void LayerChanged(Collider& collider);
  /// Moves the controller by `delta` and slides it out of solid colliders; `minGroundNormalY`
  /// is the cosine of its slope limit.
  CollisionFlags MoveController(CharacterController& controller, const Vec3& delta, float minGroundNormalY);

 private:
  // The hot fields of a collider, kept together so that the per-step walks stay in one array.
  struct Proxy {
    Collider* collider = nullptr;  // null: free, or dropped and waiting for the next step
    Object* object = nullptr;      // the collider's object (and so its transform)
    std::uint64_t serial = 0;      // registration order
    std::uint64_t stamp = 0;       // transform stamp when the grid box was last checked
    std::uint64_t bodyEpoch = 0;   // m_BodyEpoch when `body` was looked up
    std::uint64_t hierarchy = 0;   // the world's hierarchy version then (re-parents move it)
    Rigidbody* body = nullptr;
    bool mover = false;       // has a body or is a controller: can set off triggers
    bool trigger = false;     // mirrors Collider::IsTrigger
    bool controller = false;  // a character controller
    std::uint8_t layer = 0;   // the object's layer, as the broadphase files it
  };
  struct TriggerEvent {
    std::uint32_t trigger;  // hears first (between two triggers: the lower slot)
    std::uint32_t other;
    bool enter;
  };

  Collider* At(std::uint32_t id) const { return m_Proxies[id].collider; }
  // The broadphase files each collider under its layer and trigger flag, so that a query walks
  // only what its layer mask and trigger choice can accept, and a trigger pair walk only what
  // can pair. Solid colliders of layer L are group 2L, triggers 2L + 1.
  static std::uint32_t GroupOf(const Proxy& proxy) { return proxy.layer * 2u + (proxy.trigger ? 1u : 0u); }
  static std::uint64_t SolidGroups(std::uint32_t layerMask);
  static std::uint64_t QueryGroups(std::uint32_t layerMask, QueryTriggers triggers);
  /// Files a listed collider again after its layer or trigger flag changed.
  void Regroup(std::uint32_t id);
  bool Accepts(const Collider& collider, std::uint32_t layerMask, QueryTriggers triggers) const;
  /// The collider of broadphase candidate `id` when it belongs in an overlap query's answer.
  Collider* OverlapHit(std::uint32_t id, const WorldShape& shape, const Aabb& bounds, std::uint32_t layerMask,
                       QueryTriggers triggers) const;
  /// True when `accept` says yes to a collider OverlapSphere would find; stops at the first,
  /// trying the hinted one (if any) before all others and hinting the one found.
  template <typename Accept>
  bool AnyInSphere(const Vec3& center, float radius, std::uint32_t layerMask, QueryTriggers triggers,
                   Accept accept, QueryHint* hint);
  void Refresh(std::uint32_t id);
  void RefreshBody(Proxy& proxy);
  void AutoSync();
  void SortBySerial(std::vector<Collider*>& colliders) const;
  void ReleaseDropped();
  void FlushPending();

  void StepBodies(float dt);
  /// Appends the solid colliders within `region` that can block `mover`: never its own object
  /// or (for a controller) its own subtree; for a body only colliders without a body.
  void GatherBlockers(const Collider& mover, const Rigidbody* body, const Aabb& region,
                      std::vector<std::uint32_t>& out);
  /// Pushes `shape` (a mover's world shape; a body's when `body` is set, else a controller's) out
  /// of the `blockers` it overlaps, adding each push to `shape` and to `displacement`.
  CollisionFlags PushOut(WorldShape& shape, Rigidbody* body, const std::vector<std::uint32_t>& blockers,
                         float minGroundNormalY, Vec3& displacement);
  void UpdateTriggerPairs();
  /// True when the two colliders may form a trigger pair at all (the narrow test aside).
  bool CanPair(const Proxy& a, const Proxy& b) const;
  /// Ends with exits every pair that has an object whose destruction was requested.
  void EndDoomedPairs();
  void DeliverTriggerEvents();
  /// False when one of the two colliders went away during the calls.
  bool Notify(Object& object, std::uint32_t self, std::uint32_t other, bool enter);

  World& m_World;
  BroadphaseGrid m_Grid;
  std::vector<Proxy> m_Proxies;
  std::vector<std::uint32_t> m_FreeSlots;
  std::vector<std::uint32_t> m_DeadSlots;  // dropped since the last step
  std::vector<Collider*> m_PendingColliders;
  std::vector<Rigidbody*> m_Bodies;  // registration order; null slots compacted each step
  std::vector<Rigidbody*> m_PendingBodies;
  std::unordered_map<const Object*, Rigidbody*> m_BodyOwners;  // live bodies by their object
  std::vector<std::uint32_t> m_BodyColliders;                  // proxies with a body, gathered by the sync
  std::vector<std::uint32_t> m_Movers;  // proxies with a body or a controller, likewise
  std::vector<std::uint64_t> m_Pairs;   // sorted (trigger slot << 32 | other slot)
  std::vector<std::uint64_t> m_NewPairs;
  std::vector<std::uint64_t> m_LaterPairs;   // found by a mover that does not lead them
  std::vector<std::uint64_t> m_MergedPairs;  // room for merging the two
  std::vector<TriggerEvent> m_Events;
  std::vector<TriggerEvent> m_Enters;
  std::vector<std::uint32_t> m_Candidates;
  std::vector<std::uint32_t> m_Blockers;
  std::vector<TriggerEvent> m_Delivery;
  std::vector<RaycastHit> m_RayHits;
  std::uint64_t m_NextSerial = 1;
  std::uint64_t m_BodyEpoch = 1;
  std::int64_t m_LastSyncFrame = -1;
  bool m_Delivering = false;
};

}  // namespace Engine
