// The collision race through Bullet: a btCollisionWorld over a btDbvtBroadphase (no dynamics),
// one collision object per snapshot collider with its layer as the filter group. Moved objects
// have their broadphase boxes updated one by one; every query is a contact test of a query
// object that is not in the world, filtered by the callback's mask, and the player's trigger
// pairs are a contact test of the player kept only for triggers, diffed against the last frame
// for the enters and exits.
#pragma once

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "CollisionRaceWorkload.h"

namespace Race {

class BulletRacer {
 public:
  explicit BulletRacer(const RaceScene& scene)
      : m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Configuration) {
    m_Objects.reserve(scene.colliders.size());
    for (std::size_t i = 0; i < scene.colliders.size(); ++i) Add(i, scene.colliders[i]);
    m_AttackShape = std::make_unique<btSphereShape>(AttackRadius);
    m_Attack.setCollisionShape(m_AttackShape.get());
    const btCollisionShape& body = *m_Player->getCollisionShape();
    const auto& capsule = static_cast<const btCapsuleShape&>(body);
    // The ground capsule runs from the player's middle to its lower sphere's centre and a probe below.
    m_PlayerHalfCore = capsule.getHalfHeight();
    m_GroundShape = std::make_unique<btCapsuleShape>(capsule.getRadius(), m_PlayerHalfCore + GroundProbe);
    m_Ground.setCollisionShape(m_GroundShape.get());
  }

  FrameResult Frame() {
    ++m_Frame;
    for (Mover& mover : m_Movers) {
      mover.object->getWorldTransform().setOrigin(mover.base +
                                                  ToBullet(Offset(mover.index, mover.role, m_Frame)));
      m_World.updateSingleAabb(mover.object);
    }

    FrameResult result;
    result.pairs = UpdatePlayerPairs();
    const btVector3 player = m_Player->getWorldTransform().getOrigin();
    for (const btCollisionObject* monster : m_Monsters) {
      if (monster->getWorldTransform().getOrigin().distance(player) < ViewRange) ++result.monstersInView;
    }
    m_Attack.getWorldTransform().setOrigin(player + ToBullet(PlayerForward(m_Frame)) * AttackDistance);
    result.attackHits = static_cast<int>(Contacts(m_Attack, static_cast<int>(m_Masks.attack), false));

    // From the middle of the player down to a probe below its lower sphere's centre.
    m_Ground.getWorldTransform().setOrigin(player - btVector3(0, (m_PlayerHalfCore + GroundProbe) * 0.5f, 0));
    if (Contacts(m_Ground, static_cast<int>(m_Masks.buildings), false) > 0) ++result.grounded;
    for (GroundSphere& sphere : m_GroundSpheres) {
      sphere.query->getWorldTransform().setOrigin(sphere.self->getWorldTransform().getOrigin());
      Contacts(*sphere.query, static_cast<int>(m_Masks.ground), false);
      if (std::any_of(m_Found.begin(), m_Found.end(),
                      [&](const btCollisionObject* o) { return o != sphere.self; }))
        ++result.grounded;
    }
    return result;
  }

 private:
  struct Mover {
    btCollisionObject* object;
    btVector3 base;
    std::size_t index;
    Role role;
  };
  struct GroundSphere {
    btCollisionObject* self;
    std::unique_ptr<btCollisionObject> query;
  };
  // Collects the distinct objects a contact test touches (a box can report several points).
  struct Collector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    bool triggersOnly = false;
    std::vector<const btCollisionObject*>* found = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ContactResultCallback::needsCollision(proxy)) return false;
      if (!triggersOnly) return true;
      return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex2() != 0;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      // Bullet reports touching and near points too; an overlap has depth, as ours counts it.
      if (!(point.getDistance() < 0)) return 0;
      const btCollisionObject* other =
          a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
      if (std::find(found->begin(), found->end(), other) == found->end()) found->push_back(other);
      return 0;
    }
  };

  static btVector3 ToBullet(const Engine::Vec3& v) { return {v.x, v.y, v.z}; }

  std::size_t Contacts(btCollisionObject& query, int mask, bool triggersOnly) {
    m_Found.clear();
    Collector collector;
    collector.m_collisionFilterGroup = -1;
    collector.m_collisionFilterMask = mask;
    collector.query = &query;
    collector.triggersOnly = triggersOnly;
    collector.found = &m_Found;
    m_World.contactTest(&query, collector);
    return m_Found.size();
  }

  int UpdatePlayerPairs() {
    Contacts(*m_Player, -1, true);
    m_Pairs.clear();
    for (const btCollisionObject* o : m_Found) m_Pairs.push_back(o->getUserIndex());
    std::sort(m_Pairs.begin(), m_Pairs.end());
    // Enters and exits: the sorted difference with the last frame, as the game hears them.
    m_Changes.clear();
    std::set_symmetric_difference(m_Pairs.begin(), m_Pairs.end(), m_LastPairs.begin(), m_LastPairs.end(),
                                  std::back_inserter(m_Changes));
    m_LastPairs.swap(m_Pairs);
    return static_cast<int>(m_LastPairs.size());
  }

  void Add(std::size_t index, const ColliderRecord& record) {
    using Kind = Engine::WorldShape::Kind;
    const Engine::WorldShape& s = record.shape;
    btTransform place;
    place.setIdentity();
    std::unique_ptr<btCollisionShape> shape;
    if (s.kind == Kind::Box) {
      shape = std::make_unique<btBoxShape>(ToBullet(s.halfExtents));
      place.setOrigin(ToBullet(s.a));
      place.setRotation(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w));
    } else if (s.kind == Kind::Capsule) {
      const btVector3 axis = ToBullet(s.b - s.a);
      shape = std::make_unique<btCapsuleShape>(s.radius, axis.length());
      place.setOrigin(ToBullet((s.a + s.b) * 0.5f));
      if (axis.length() > 1e-6f) place.setRotation(shortestArcQuat(btVector3(0, 1, 0), axis.normalized()));
    } else {
      shape = std::make_unique<btSphereShape>(s.radius);
      place.setOrigin(ToBullet(s.a));
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(place);
    object->setUserIndex(static_cast<int>(index));
    object->setUserIndex2(record.trigger ? 1 : 0);
    if (record.trigger)
      object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!Moves(record.role))
      object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    m_World.addCollisionObject(object.get(), static_cast<int>(1u << record.layer), -1);
    btCollisionObject* raw = object.get();
    if (Moves(record.role)) m_Movers.push_back({raw, place.getOrigin(), index, record.role});
    if (record.role == Role::Player) m_Player = raw;
    if (record.role == Role::Monster) m_Monsters.push_back(raw);
    if (s.kind == Kind::Sphere &&
        (record.role == Role::Prey || record.role == Role::Item || record.role == Role::Wife)) {
      auto query = std::make_unique<btCollisionObject>();
      query->setCollisionShape(shape.get());
      m_GroundSpheres.push_back({raw, std::move(query)});
    }
    m_Shapes.push_back(std::move(shape));
    m_Objects.push_back(std::move(object));
  }

  btDefaultCollisionConfiguration m_Configuration;
  btCollisionDispatcher m_Dispatcher;
  btDbvtBroadphase m_Broadphase;
  btCollisionWorld m_World;
  std::vector<std::unique_ptr<btCollisionShape>> m_Shapes;
  std::vector<std::unique_ptr<btCollisionObject>> m_Objects;
  std::vector<Mover> m_Movers;
  std::vector<const btCollisionObject*> m_Monsters;
  std::vector<GroundSphere> m_GroundSpheres;
  btCollisionObject* m_Player = nullptr;
  btCollisionObject m_Attack;
  btCollisionObject m_Ground;
  std::unique_ptr<btSphereShape> m_AttackShape;
  std::unique_ptr<btCapsuleShape> m_GroundShape;
  btScalar m_PlayerHalfCore = 0;  // half the player's core segment
  Masks m_Masks;
  std::uint64_t m_Frame = 0;
  std::vector<const btCollisionObject*> m_Found;
  std::vector<int> m_Pairs;
  std::vector<int> m_LastPairs;
  std::vector<int> m_Changes;
};

}  // namespace Race
