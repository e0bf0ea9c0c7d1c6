#pragma once

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/Entity/TargetableObject.h"

namespace Engine {
class Collider;
class PhysicsWorld;
class SphereCollider;
}  // namespace Engine

namespace Zavrin {

/// Prey: drifts slowly between random points of the spawn areas, offers the attack button
/// while the player touches it, and is eaten by the first blow (the meal goes to the HUD).
class Hunting : public TargetableObject {
 public:
  /// Seconds between two changes of target.
  static constexpr float PatrolCd = 6.0f;
  static constexpr int EatAddSp = 3;
  static constexpr int EatAddExp = 20;

  std::string_view TypeName() const override { return "Hunting"; }

  void OnShow(const std::any& userData) override;
  void OnUpdate(float dt, float realDt) override;

  /// Draws the next target: a random point of a random spawn area at height 0.
  void GetNextPos();
  /// The prey touches a building or an item.
  bool IsGrounded() const;
  ImpactData GetImpactData() const override;
  void ApplyDamage(Entity* attacker, int damageHp, DamageForceType forceType, float force) override;
  void SendEatingEvent(bool isEating);
  void SendShowAttackBtnEvent(bool isActivePickupBtn);

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  bool IsAttacked() const { return _isAttacked; }
  float PatrolTimer() const { return _patrolTimer; }
  const Engine::Vec3& NextPos() const { return nextPos; }

 protected:
  /// Eats the prey: stops it, announces the meal and hides it.
  void BeEaten();

  bool _isAttacked = false;
  float _patrolTimer = 0.0f;
  Engine::SphereCollider* _sphereCollider = nullptr;
  // The world's collision system, looked up once: the obstacle test runs every frame.
  Engine::PhysicsWorld* _physics = nullptr;
  // What the obstacle test met last frame, asked first: a prey against a wall stays there a while.
  mutable Engine::QueryHint _obstacleHint;
  Engine::Vec3 nextPos{0.0f};
};

}  // namespace Zavrin
