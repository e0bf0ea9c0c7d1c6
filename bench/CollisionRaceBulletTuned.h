// The collision race through Bullet set up the way an experienced user sets it up for queries
// only, through its ordinary API:
//  - the Dbvt broadphase gets a btNullPairCache and defers its collision work, so moving an
//    object updates its box and nothing else (no pair table nobody reads);
//  - after setup every collider that never moves goes to the static tree
//    (calculateOverlappingPairs, as often as the broadphase has stages), and both trees are
//    optimised;
//  - a question "what overlaps this" is the broadphase's aabbTest with the layer mask checked in
//    its callback, then per candidate a yes/no test: the centres' distance for two spheres, else
//    a GJK distance between the shapes' cores against the sum of their margins (no collision
//    algorithm, no manifold, no EPA);
//  - boxes have no margin (setMargin(0)), so they are as sharp as ours and the answers agree.
// Grouped = true files the colliders in one broadphase per layer and trigger flag, as our grid
// files them, so a masked query visits only the trees its mask accepts: the strongest opponent.
#pragma once

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "CollisionRaceBulletCommon.h"

namespace Race {

template <bool Grouped>
class TunedBulletRacer {
 public:
  explicit TunedBulletRacer(const RaceScene& scene) : m_Dispatcher(&m_Configuration) {
    m_Entries.reserve(scene.colliders.size());
    for (std::size_t i = 0; i < scene.colliders.size(); ++i) Add(i, scene.colliders[i]);
    for (Tree& tree : m_Trees) {
      if (tree.broadphase == nullptr) continue;
      // Each call moves one stage of unmoved proxies from the dynamic to the static tree.
      for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage)
        tree.broadphase->calculateOverlappingPairs(&m_Dispatcher);
      tree.broadphase->optimize();
    }
    m_AttackShape = std::make_unique<btSphereShape>(AttackRadius);
    m_GroundShape = MakeGroundShape(static_cast<const btCapsuleShape&>(*m_Player->shape), m_PlayerHalfCore);
  }
  ~TunedBulletRacer() {
    for (const auto& entry : m_Entries) entry->tree->destroyProxy(entry->proxy, &m_Dispatcher);
  }
  TunedBulletRacer(const TunedBulletRacer&) = delete;
  TunedBulletRacer& operator=(const TunedBulletRacer&) = delete;

  void Frame(FrameAnswers& out) {
    out.Clear();
    ++m_Frame;
    for (Entry* mover : m_Movers) {
      mover->place.setOrigin(mover->base + ToBullet(Offset(mover->index, mover->role, m_Frame)));
      btVector3 low, high;
      mover->shape->getAabb(mover->place, low, high);
      mover->tree->setAabb(mover->proxy, low, high, &m_Dispatcher);
    }

    UpdatePlayerPairs();
    out.pairs = m_Partners.Partners();
    const btVector3 player = m_Player->place.getOrigin();
    for (const Entry* monster : m_Monsters) {
      if (monster->place.getOrigin().distance(player) < ViewRange) out.inView.push_back(monster->index);
    }
    btTransform at;
    at.setIdentity();
    at.setOrigin(player + ToBullet(PlayerForward(m_Frame)) * AttackDistance);
    Overlaps(*m_AttackShape, at, m_Masks.attack, false, nullptr);
    for (const Entry* hit : m_Found) out.attacked.push_back(hit->index);

    at.setOrigin(GroundCentre(player, m_PlayerHalfCore));
    if (Overlaps(*m_GroundShape, at, m_Masks.buildings, false, nullptr) > 0)
      out.grounded.push_back(m_Player->index);
    for (const Entry* sphere : m_GroundSpheres) {
      if (Overlaps(*sphere->shape, sphere->place, m_Masks.ground, false, sphere) > 0)
        out.grounded.push_back(sphere->index);
    }
  }

 private:
  struct Entry {
    std::unique_ptr<btConvexShape> shape;
    btTransform place;
    btVector3 base;
    int index;
    Role role;
    bool trigger;
    bool sphere;
    btDbvtBroadphase* tree = nullptr;
    btBroadphaseProxy* proxy = nullptr;
  };
  struct Tree {
    std::unique_ptr<btNullPairCache> pairs;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::uint32_t layerBit = 0;
    bool trigger = false;
  };
  // The broadphase's candidates for a box, kept when the mask (and the trigger filter) accept them.
  struct Candidates : btBroadphaseAabbCallback {
    std::uint32_t mask = 0;
    bool triggersOnly = false;
    std::vector<const Entry*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* entry = static_cast<const Entry*>(proxy->m_clientObject);
      if (!Grouped && ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0 ||
                       (triggersOnly && !entry->trigger)))
        return true;
      out->push_back(entry);
      return true;
    }
  };

  static std::size_t TreeOf(const ColliderRecord& record) {
    return Grouped ? static_cast<std::size_t>(record.layer) * 2 + (record.trigger ? 1 : 0) : 0;
  }

  /// Whether two convex shapes overlap: spheres by their centres, the rest by GJK on the cores.
  static bool Touch(const btConvexShape& shape, const btTransform& place, bool sphere, const Entry& other) {
    if (sphere && other.sphere) {
      const btScalar reach = shape.getMargin() + other.shape->getMargin();
      return place.getOrigin().distance2(other.place.getOrigin()) < reach * reach;
    }
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = other.place.getOrigin() - place.getOrigin();
    if (!btGjkEpaSolver2::Distance(&shape, place, other.shape.get(), other.place, guess, result))
      return true;  // the cores themselves overlap
    return result.distance < shape.getMargin() + other.shape->getMargin();
  }

  /// The colliders of the mask (triggers only, if asked) that the shape overlaps, but `self`.
  std::size_t Overlaps(const btConvexShape& shape, const btTransform& place, std::uint32_t mask,
                       bool triggersOnly, const Entry* self) {
    m_Candidates.clear();
    Candidates collect;
    collect.mask = mask;
    collect.triggersOnly = triggersOnly;
    collect.out = &m_Candidates;
    btVector3 low, high;
    shape.getAabb(place, low, high);
    for (Tree& tree : m_Trees) {
      if (tree.broadphase == nullptr) continue;
      if (Grouped && ((tree.layerBit & mask) == 0 || (triggersOnly && !tree.trigger))) continue;
      tree.broadphase->aabbTest(low, high, collect);
    }
    const bool sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    m_Found.clear();
    for (const Entry* candidate : m_Candidates) {
      if (candidate != self && Touch(shape, place, sphere, *candidate)) m_Found.push_back(candidate);
    }
    return m_Found.size();
  }

  void UpdatePlayerPairs() {
    Overlaps(*m_Player->shape, m_Player->place, ~0u, true, m_Player);
    m_Partners.Begin();
    for (const Entry* e : m_Found) m_Partners.Add(e->index);
    m_Partners.End();
  }

  void Add(std::size_t index, const ColliderRecord& record) {
    auto entry = std::make_unique<Entry>();
    entry->shape = MakeShape(record, true, entry->place);
    entry->base = entry->place.getOrigin();
    entry->index = static_cast<int>(index);
    entry->role = record.role;
    entry->trigger = record.trigger;
    entry->sphere = record.shape.kind == Engine::WorldShape::Kind::Sphere;
    const std::size_t treeIndex = TreeOf(record);
    if (m_Trees.size() <= treeIndex) m_Trees.resize(treeIndex + 1);
    Tree& tree = m_Trees[treeIndex];
    if (tree.broadphase == nullptr) {
      tree.pairs = std::make_unique<btNullPairCache>();
      tree.broadphase = std::make_unique<btDbvtBroadphase>(tree.pairs.get());
      tree.broadphase->m_deferedcollide = true;
      tree.layerBit = 1u << record.layer;
      tree.trigger = record.trigger;
    }
    btVector3 low, high;
    entry->shape->getAabb(entry->place, low, high);
    entry->tree = tree.broadphase.get();
    entry->proxy = tree.broadphase->createProxy(low, high, entry->shape->getShapeType(), entry.get(),
                                                static_cast<int>(1u << record.layer), -1, &m_Dispatcher);
    Entry* raw = entry.get();
    if (Moves(record.role)) m_Movers.push_back(raw);
    if (record.role == Role::Player) m_Player = raw;
    if (record.role == Role::Monster) m_Monsters.push_back(raw);
    if (entry->sphere &&
        (record.role == Role::Prey || record.role == Role::Item || record.role == Role::Wife))
      m_GroundSpheres.push_back(raw);
    m_Entries.push_back(std::move(entry));
  }

  btDefaultCollisionConfiguration m_Configuration;
  btCollisionDispatcher m_Dispatcher;
  std::vector<Tree> m_Trees;
  std::vector<std::unique_ptr<Entry>> m_Entries;
  std::vector<Entry*> m_Movers;
  std::vector<const Entry*> m_Monsters;
  std::vector<const Entry*> m_GroundSpheres;
  Entry* m_Player = nullptr;
  std::unique_ptr<btSphereShape> m_AttackShape;
  std::unique_ptr<btCapsuleShape> m_GroundShape;
  btScalar m_PlayerHalfCore = 0;
  Masks m_Masks;
  std::uint64_t m_Frame = 0;
  std::vector<const Entry*> m_Candidates;
  std::vector<const Entry*> m_Found;
  PartnerTrack m_Partners;
};

}  // namespace Race
