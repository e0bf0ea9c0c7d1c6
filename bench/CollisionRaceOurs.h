// The collision race through our engine layer: one object per snapshot collider in a bare world,
// the frame's work through PhysicsWorld (a physics step for the trigger pairs, then the queries,
// then the end of frame that hands out the enters and exits, heard by a listener on the player).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "CollisionRaceWorkload.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace Race {

// Replays each snapshot collider as one engine object and answers the same per-frame questions as
// the Bullet racers, so that their lists can be compared. Construction files every collider and
// remembers the movers, monsters, ground spheres and player. Each frame then moves the movers,
// steps physics, runs the queries into one shared hit buffer and ends the physics frame. Answers
// are snapshot indices, worked out from instance ids, so the order of creation has to match the
// snapshot's.
class OurRacer {
 public:
  explicit OurRacer(const RaceScene& scene) {
    for (std::size_t i = 0; i < scene.colliders.size(); ++i) Add(i, scene.colliders[i]);
  }

  void Frame(FrameAnswers& out) {
    out.Clear();
    ++m_Frame;
    for (Mover& mover : m_Movers) {
      // Placed from the fixed starting point rather than the last position, so offsets don't add
      // up over frames.
      mover.transform->SetPosition(mover.base + Offset(mover.index, mover.role, m_Frame));
    }
    // Comes after all moves, so the trigger pairs are worked out from this frame's positions.
    m_Physics.FixedStep(StepSeconds);

    const Engine::Vec3 player = m_Player->GetTransform().GetPosition();
    for (const Monster& monster : m_Monsters) {
      // Measures between transform positions, not surfaces; a monster at exactly ViewRange is not
      // in view.
      if (Engine::Distance(monster.transform->GetPosition(), player) < ViewRange)
        out.inView.push_back(monster.index);
    }
    const Engine::Vec3 attackAt = player + PlayerForward(m_Frame) * AttackDistance;
    m_Physics.OverlapSphere(attackAt, AttackRadius, m_Masks.attack, Engine::QueryTriggers::Include, m_Hits);
    for (const Engine::Collider* hit : m_Hits) out.attacked.push_back(IndexOf(*hit));

    const Engine::WorldShape& body = m_Player->GetWorldShape();
    const Engine::Vec3 low = body.a.y < body.b.y ? body.a : body.b;
    // Runs from the player's middle to GroundProbe below the lower core end. With core ends at
    // heights 0.5 and 1.5 and a probe of 0.2, it would span 1.0 down to 0.3, the same segment
    // GroundCentre and MakeGroundShape give the Bullet racers.
    if (m_Physics.OverlapCapsule((body.a + body.b) * 0.5f, low - Engine::Vec3(0.0f, GroundProbe, 0.0f),
                                 body.radius, m_Masks.buildings, Engine::QueryTriggers::Include, m_Hits) > 0)
      out.grounded.push_back(IndexOf(*m_Player));
    for (const Engine::Collider* sphere : m_GroundSpheres) {
      const Engine::WorldShape& shape = sphere->GetWorldShape();
      m_Physics.OverlapSphere(shape.a, shape.radius, m_Masks.ground, Engine::QueryTriggers::Include, m_Hits);
      for (const Engine::Collider* hit : m_Hits) {
        // The sphere's own collider doesn't count as ground; the first other hit settles it, and
        // the break keeps the sphere listed once.
        if (hit != sphere) {
          out.grounded.push_back(IndexOf(*sphere));
          break;
        }
      }
    }
    // The enters and exits reach the player's listener here, as the game hears them.
    m_Physics.EndOfFrame();
    // Copied only after EndOfFrame, because the listener changes its list there; earlier it would
    // still hold the previous frame's partners.
    out.pairs = m_Partners->partners;
  }

  std::size_t ColliderCount() const { return m_Physics.ColliderCount(); }

 private:
  struct Mover {
    Engine::Transform* transform;
    Engine::Vec3 base;
    std::size_t index;
    Role role;
  };
  struct Monster {
    const Engine::Transform* transform;
    int index;
  };
  // The player's trigger partners, kept from the enters and exits the player hears.
  struct PartnerList : Engine::Behaviour {
    explicit PartnerList(const OurRacer& racer) : racer(racer) {}
    void OnTriggerEnter(Engine::Collider& other) override { partners.push_back(racer.IndexOf(other)); }
    void OnTriggerExit(Engine::Collider& other) override {
      // An exit must follow an enter of the same collider, since erase needs an element that is
      // present.
      partners.erase(std::find(partners.begin(), partners.end(), racer.IndexOf(other)));
    }
    // Refers back to the racer for IndexOf, so the racer must stay at the same address.
    const OurRacer& racer;
    std::vector<int> partners;
  };

  // Objects are made in snapshot order, one each, so an object's instance id tells its index.
  int IndexOf(const Engine::Collider& collider) const {
    // If the first object had id 40, the one with id 43 would be index 3.
    return static_cast<int>(collider.GetObject().GetInstanceId() - m_FirstInstanceId);
  }

  // Rotation that turns the y axis onto a unit direction. For (1, 0, 0) the cosine is 0, giving a
  // quarter turn about (0, 0, -1). Near-parallel directions are handled first because their cross
  // product is too close to zero to normalize; for the opposite direction a half turn about x
  // serves.
  static Engine::Quat UpTo(const Engine::Vec3& direction) {
    const float cosine = glm::dot(Engine::Vec3(0.0f, 1.0f, 0.0f), direction);
    if (cosine > 0.9999f) return Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (cosine < -0.9999f) return glm::angleAxis(3.14159265f, Engine::Vec3(1.0f, 0.0f, 0.0f));
    return glm::angleAxis(std::acos(cosine),
                          glm::normalize(glm::cross(Engine::Vec3(0.0f, 1.0f, 0.0f), direction)));
  }

  void Add(std::size_t index, const ColliderRecord& record) {
    using Kind = Engine::WorldShape::Kind;
    const Engine::WorldShape& s = record.shape;
    Engine::Object& object = m_World.CreateObject("collider");
    // Must be set from the first object, as every later index is counted from it.
    if (index == 0) m_FirstInstanceId = object.GetInstanceId();
    object.SetLayer(record.layer);
    Engine::Transform& transform = object.GetTransform();
    Engine::Collider* collider = nullptr;
    if (s.kind == Kind::Box) {
      transform.SetPositionAndRotation(s.a, s.rotation);
      auto& box = object.AddComponent<Engine::BoxCollider>();
      box.SetSize(s.halfExtents * 2.0f);
      collider = &box;
    } else if (record.role == Role::Player) {
      transform.SetPosition((s.a + s.b) * 0.5f);
      auto& controller = object.AddComponent<Engine::CharacterController>();
      controller.SetRadius(s.radius);
      // Height includes both round caps: a core of 1.0 with radius 0.5 gives 2.0.
      controller.SetHeight(glm::length(s.b - s.a) + 2.0f * s.radius);
      m_Player = &controller;
      m_Partners = &object.AddComponent<PartnerList>(*this);
      collider = &controller;
    } else if (s.kind == Kind::Capsule) {
      const Engine::Vec3 axis = s.b - s.a;
      const float length = glm::length(axis);
      // A capsule whose ends coincide has no axis to divide by its length, so it keeps the default
      // rotation.
      transform.SetPositionAndRotation((s.a + s.b) * 0.5f,
                                       length > 1e-6f ? UpTo(axis / length) : Engine::Quat());
      auto& capsule = object.AddComponent<Engine::CapsuleCollider>();
      capsule.SetRadius(s.radius);
      capsule.SetHeight(length + 2.0f * s.radius);
      collider = &capsule;
    } else {
      transform.SetPosition(s.a);
      auto& sphere = object.AddComponent<Engine::SphereCollider>();
      sphere.SetRadius(s.radius);
      collider = &sphere;
    }
    collider->SetTrigger(record.trigger);
    if (Moves(record.role)) m_Movers.push_back({&transform, transform.GetPosition(), index, record.role});
    if (record.role == Role::Monster) m_Monsters.push_back({&transform, static_cast<int>(index)});
    if (s.kind == Kind::Sphere &&
        (record.role == Role::Prey || record.role == Role::Item || record.role == Role::Wife))
      m_GroundSpheres.push_back(collider);
  }

  Engine::World m_World;
  // Bound from m_World, so it must stay declared after it: members are initialized in declaration
  // order.
  Engine::PhysicsWorld& m_Physics = m_World.GetSystem<Engine::PhysicsWorld>();
  Masks m_Masks;
  std::uint64_t m_Frame = 0;
  std::uint64_t m_FirstInstanceId = 0;
  // Set with m_Partners by the scene's Player record, which must exist and not be a box; Frame
  // uses both without a check.
  Engine::CharacterController* m_Player = nullptr;
  PartnerList* m_Partners = nullptr;
  std::vector<Mover> m_Movers;
  std::vector<Monster> m_Monsters;
  std::vector<const Engine::Collider*> m_GroundSpheres;
  // Shared by all queries of a frame, so each result is read before the next query.
  std::vector<Engine::Collider*> m_Hits;
};

}  // namespace Race
