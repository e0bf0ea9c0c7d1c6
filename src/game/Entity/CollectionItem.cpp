/*
 * Runs a map item through a cycle of falling, resting, being carried and falling again. A show
 * drops it at a random spawn point with the body and collider flags saved at init, and each update
 * tests for ground until it rests and becomes a trigger. The creature's collider entering that
 * trigger records the item on the player and fires the pickup button event. The kinematic flag
 * doubles as the state: while it is set, at rest or carried, the ground test is skipped.
 */
#include "game/Entity/CollectionItem.h"

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/event/EventPool.h"
#include "game/Base/Constant.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/BornPointUtility.h"
#include "game/Entity/Player.h"
#include "game/Event/ShowPickupBtnEvent.h"

namespace Zavrin {

void CollectionItem::OnInit(const std::any& userData) {
  NormalEntityLogic::OnInit(userData);
  _rigidbody = GetObject().GetComponent<Engine::Rigidbody>();
  _sphereCollider = GetObject().GetComponent<Engine::SphereCollider>();
  // Saved at init because landing and pickup change both flags; reading them at a later show would
  // capture a rested item's state instead of the template's.
  if (_rigidbody != nullptr) m_InitialKinematic = _rigidbody->IsKinematic();
  if (_sphereCollider != nullptr) m_InitialTrigger = _sphereCollider->IsTrigger();
}

void CollectionItem::OnShow(const std::any& userData) {
  NormalEntityLogic::OnShow(userData);
  m_Data = DataFrom<CollectionItemData>(userData);
  Engine::Transform& transform = GetObject().GetTransform();
  // Must follow the base show, which places the object at the record's position. Without spawn
  // areas the item lands on the origin.
  transform.SetPosition(BornPointUtility::GetPositionFromBornPoints(0.0f, Engine::Vec3(0.0f)));
  m_OrigionParent = transform.GetParent();
  _rigidbody = GetObject().GetComponent<Engine::Rigidbody>();
  _sphereCollider = GetObject().GetComponent<Engine::SphereCollider>();
  // A pooled item comes back as the template made it: falling, solid, at rest.
  if (_rigidbody != nullptr) {
    _rigidbody->SetKinematic(m_InitialKinematic);
    _rigidbody->SetVelocity(Engine::Vec3(0.0f));
    _rigidbody->SetAngularVelocity(Engine::Vec3(0.0f));
  }
  if (_sphereCollider != nullptr) _sphereCollider->SetTrigger(m_InitialTrigger);
}

void CollectionItem::OnHide(bool isShutdown, const std::any& userData) {
  NormalEntityLogic::OnHide(isShutdown, userData);
}

void CollectionItem::OnUpdate(float /*dt*/, float /*realDt*/) {
  if (_rigidbody == nullptr || _sphereCollider == nullptr) return;
  // The cheap kinematic test comes first, so a carried item is never turned into a trigger and a
  // resting one costs no physics query.
  if (_rigidbody->IsKinematic() || !IsGrounded()) return;
  _rigidbody->SetKinematic(true);
  _sphereCollider->SetTrigger(true);
}

void CollectionItem::OnTriggerEnter(Engine::Collider& other) {
  Player* player = Player::FromCollider(other);
  if (player == nullptr) return;
  player->CurrentEnterTarget = &GetObject().GetTransform();
  SendShowPickupBtnEvent(true);
}

void CollectionItem::OnTriggerExit(Engine::Collider& other) {
  Player* player = Player::FromCollider(other);
  if (player == nullptr) return;
  // A creature already carrying something keeps its button when it leaves another item's zone.
  if (player->CurrentCollectionTarget == nullptr) SendShowPickupBtnEvent(false);
}

void CollectionItem::SetPickupState(bool isPickup) {
  if (_rigidbody != nullptr) _rigidbody->SetKinematic(isPickup);
  if (_sphereCollider != nullptr && isPickup) _sphereCollider->SetTrigger(false);
  // Pickup already made the collider solid, so clearing the kinematic flag is enough for OnUpdate
  // to look for ground again.
  if (!isPickup) GetObject().GetTransform().SetParent(m_OrigionParent, true);
}

void CollectionItem::SendShowPickupBtnEvent(bool isActive) {
  Framework::EventPool& events = GameEntry::Event();
  auto* args = events.Acquire<ShowPickupBtnEvent>();
  args->Fill(isActive);
  events.Fire(this, args);
}

bool CollectionItem::IsGrounded() const {
  return _sphereCollider != nullptr &&
         IsSphereGrounded(GetObject().GetWorld().GetSystem<Engine::PhysicsWorld>(), *_sphereCollider);
}

bool CollectionItem::IsSphereGrounded(Engine::PhysicsWorld& physics, const Engine::SphereCollider& sphere,
                                      Engine::QueryHint* hint) {
  // Triggers are included because a rested item's collider is one; ignoring them would let a
  // falling item drop through those below it.
  static const std::uint32_t mask =
      Engine::Layers::GetMask({Constant::Layer::BuildingLayerName, Constant::Layer::CollectionItemLayerName});
  const Engine::WorldShape& shape = sphere.GetWorldShape();
  // The sphere's own object is on "CollectionItem" itself: it must not count as its own ground.
  return physics.CheckSphere(shape.a, shape.radius, mask, Engine::QueryTriggers::Include,
                             sphere.GetObject().GetTransform(), hint);
}

}  // namespace Zavrin
