// The collision race through Bullet as a first reading of its manual sets it up, kept as a
// labelled baseline ("bullet_naive"): a btCollisionWorld over a btDbvtBroadphase with its
// default pair cache (no dynamics), one collision object per snapshot collider with its layer as
// the filter group, boxes with Bullet's default rounded edges. Moved objects have their
// broadphase boxes updated one by one (each update also searches for new pairs nobody reads);
// every query is a contact test of a query object that is not in the world (a collision
// algorithm, a manifold, GJK and EPA per candidate), filtered by the callback's mask, and the
// player's trigger pairs are a contact test of the player kept only for triggers, diffed against
// the last frame for the enters and exits. The tuned racers are in CollisionRaceBulletTuned.h.
#pragma once

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "CollisionRaceBulletCommon.h"

namespace Race {

class NaiveBulletRacer {
 public:
  explicit NaiveBulletRacer(const RaceScene& scene)
      : m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Configuration) {
    m_Objects.reserve(scene.colliders.size());
    for (std::size_t i = 0; i < scene.colliders.size(); ++i) Add(i, scene.colliders[i]);
    m_AttackShape = std::make_unique<btSphereShape>(AttackRadius);
    m_Attack.setCollisionShape(m_AttackShape.get());
    m_GroundShape =
        MakeGroundShape(static_cast<const btCapsuleShape&>(*m_Player->getCollisionShape()), m_PlayerHalfCore);
    m_Ground.setCollisionShape(m_GroundShape.get());
  }

  void Frame(FrameAnswers& out) {
    out.Clear();
    ++m_Frame;
    for (Mover& mover : m_Movers) {
      mover.object->getWorldTransform().setOrigin(mover.base +
                                                  ToBullet(Offset(mover.index, mover.role, m_Frame)));
      m_World.updateSingleAabb(mover.object);
    }

    UpdatePlayerPairs();
    out.pairs = m_Partners.Partners();
    const btVector3 player = m_Player->getWorldTransform().getOrigin();
    for (const btCollisionObject* monster : m_Monsters) {
      if (monster->getWorldTransform().getOrigin().distance(player) < ViewRange)
        out.inView.push_back(monster->getUserIndex());
    }
    m_Attack.getWorldTransform().setOrigin(player + ToBullet(PlayerForward(m_Frame)) * AttackDistance);
    Contacts(m_Attack, static_cast<int>(m_Masks.attack), false);
    for (const btCollisionObject* o : m_Found) out.attacked.push_back(o->getUserIndex());

    m_Ground.getWorldTransform().setOrigin(GroundCentre(player, m_PlayerHalfCore));
    if (Contacts(m_Ground, static_cast<int>(m_Masks.buildings), false) > 0)
      out.grounded.push_back(m_Player->getUserIndex());
    for (GroundSphere& sphere : m_GroundSpheres) {
      sphere.query->getWorldTransform().setOrigin(sphere.self->getWorldTransform().getOrigin());
      Contacts(*sphere.query, static_cast<int>(m_Masks.ground), false);
      if (std::any_of(m_Found.begin(), m_Found.end(),
                      [&](const btCollisionObject* o) { return o != sphere.self; }))
        out.grounded.push_back(sphere.self->getUserIndex());
    }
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

  void UpdatePlayerPairs() {
    Contacts(*m_Player, -1, true);
    m_Partners.Begin();
    for (const btCollisionObject* o : m_Found) m_Partners.Add(o->getUserIndex());
    m_Partners.End();
  }

  void Add(std::size_t index, const ColliderRecord& record) {
    using Kind = Engine::WorldShape::Kind;
    btTransform place;
    std::unique_ptr<btCollisionShape> shape = MakeShape(record, false, place);
    const Engine::WorldShape& s = record.shape;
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
  PartnerTrack m_Partners;
};

}  // namespace Race
