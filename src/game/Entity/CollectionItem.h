#pragma once

#include <memory>

#include "game/Entity/CollectionItemData.h"
#include "game/Entity/NormalEntityLogic.h"

namespace Engine {
class Collider;
class PhysicsWorld;
class Rigidbody;
struct QueryHint;
class SphereCollider;
class Transform;
}  // namespace Engine

namespace Zavrin {

/// An item lying on the map that the creature can pick up, carry, switch and drop. Shown at a
/// random spawn point, it falls under physics until it rests on a building or another item,
/// then turns into a pickup zone (kinematic body, trigger collider).
class CollectionItem final : public NormalEntityLogic {
 public:
  std::string_view TypeName() const override { return "CollectionItem"; }

  void OnInit(const std::any& userData) override;
  void OnShow(const std::any& userData) override;
  void OnHide(bool isShutdown, const std::any& userData) override;
  void OnUpdate(float dt, float realDt) override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  /// The node that was the item's parent when it was shown; a drop returns it there.
  Engine::Transform* OrigionParent() const { return m_OrigionParent; }
  /// Carried (kinematic, solid) or free (falls from where it is, back under its own parent).
  void SetPickupState(bool isPickup);
  void OnCollection() { SetPickupState(true); }
  void SendShowPickupBtnEvent(bool isActive);
  /// Resting on a building or another item.
  bool IsGrounded() const;

  Engine::Rigidbody* Body() const { return _rigidbody; }
  Engine::SphereCollider* Sphere() const { return _sphereCollider; }

  /// The ground test shared by everything that rests or wanders on the map: does `sphere`
  /// (in world space) touch a collider on the layers "Building" or "CollectionItem" other than
  /// those of its own object? `physics` is the sphere's world's; a caller asking every frame keeps
  /// a `hint` between its asks.
  static bool IsSphereGrounded(Engine::PhysicsWorld& physics, const Engine::SphereCollider& sphere,
                               Engine::QueryHint* hint = nullptr);

 private:
  std::shared_ptr<CollectionItemData> m_Data;
  Engine::Rigidbody* _rigidbody = nullptr;
  Engine::SphereCollider* _sphereCollider = nullptr;
  Engine::Transform* m_OrigionParent = nullptr;
  // The body and collider as the template made them, restored at each show of a pooled item.
  bool m_InitialKinematic = false;
  bool m_InitialTrigger = false;
};

}  // namespace Zavrin
