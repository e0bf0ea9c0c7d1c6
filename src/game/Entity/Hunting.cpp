/*
 * Moves a prey between random points of the spawn areas until a blow lands on it. OnShow places it
 * and clears what an earlier life left; OnUpdate then picks targets and hands them to PreyRoaming.
 * The _isAttacked flag joins movement and damage: once BeEaten sets it, the prey is no longer
 * steered and further blows do nothing until the next OnShow. Contact with the player and the meal
 * itself are reported as events.
 */
#include "game/Entity/Hunting.h"

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "framework/event/EventPool.h"
#include "game/Base/Constant.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/BornPointUtility.h"
#include "game/Entity/PreyRoaming.h"
#include "game/Event/PlayerEatingEventArgs.h"
#include "game/Event/ShowAttackBtnEvent.h"

namespace Zavrin {

namespace {
/// Closer than this to its target, a prey picks the next one.
constexpr float ArrivalDistance = 0.5f;
}  // namespace

void Hunting::OnShow(const std::any& userData) {
  TargetableObject::OnShow(userData);
  GetObject().GetTransform().SetLocalPosition(
      BornPointUtility::GetPositionFromBornPoints(0.0f, Engine::Vec3(0.0f)));
  _isAttacked = false;
  _patrolTimer = 0.0f;
  _sphereCollider = GetObject().GetComponent<Engine::SphereCollider>();
  // Without a sphere collider _physics is null too, and IsGrounded then answers false instead of
  // testing with a null collider.
  _physics = _sphereCollider != nullptr ? &GetObject().GetWorld().GetSystem<Engine::PhysicsWorld>() : nullptr;
  GetNextPos();
}

void Hunting::OnUpdate(float dt, float realDt) {
  TargetableObject::OnUpdate(dt, realDt);
  if (_isAttacked) return;
  _patrolTimer += dt;
  // Time, contact or arrival is each enough to end the current leg. By distance alone, a prey 0.4
  // from nextPos turns, while one exactly 0.5 away swims on.
  const bool change = _patrolTimer >= PatrolCd || IsGrounded() ||
                      Engine::Distance(GetObject().GetTransform().GetPosition(), nextPos) < ArrivalDistance;
  if (!change) return;
  GetNextPos();
  PreyRoaming::SwimTo(GetObject(), nextPos);
  _patrolTimer -= PatrolCd;
}

void Hunting::GetNextPos() {
  nextPos = BornPointUtility::GetPositionFromBornPoints(0.0f, Engine::Vec3(0.0f));
}

bool Hunting::IsGrounded() const {
  return _physics != nullptr &&
         PreyRoaming::TouchesObstacle(*_physics, GetObject(), _sphereCollider, &_obstacleHint);
}

ImpactData Hunting::GetImpactData() const { return {CampType::Enemy, 0, 0, 0}; }

// Attacker, amount and force are ignored: a blow of 0 damage eats the prey just as one of 100
// does.
void Hunting::ApplyDamage(Entity* /*attacker*/, int /*damageHp*/, DamageForceType /*forceType*/,
                          float /*force*/) {
  BeEaten();
}

void Hunting::BeEaten() {
  // Several blows may land in one frame (two colliders, two players' areas); the meal is
  // announced once.
  if (_isAttacked) return;
  // Set before the event is fired and the entity hidden, so a blow arriving from within either
  // call stops at the check above.
  _isAttacked = true;
  GetObject().GetWorld().GetTweens().KillAll(GetObject().GetTransform());
  SendEatingEvent(true);
  HideEntitySafe();
}

void Hunting::SendEatingEvent(bool isEating) {
  Framework::EventPool& events = GameEntry::Event();
  auto* args = events.Acquire<PlayerEatingEventArgs>();
  args->Fill(isEating, EatAddSp, EatAddExp);
  events.Fire(this, args);
}

void Hunting::SendShowAttackBtnEvent(bool isActivePickupBtn) {
  Framework::EventPool& events = GameEntry::Event();
  auto* args = events.Acquire<ShowAttackBtnEvent>();
  args->Fill(isActivePickupBtn);
  events.Fire(this, args);
}

void Hunting::OnTriggerEnter(Engine::Collider& other) {
  if (other.GetObject().GetLayer() == Constant::Layer::PlayerLayer) SendShowAttackBtnEvent(true);
}

void Hunting::OnTriggerExit(Engine::Collider& other) {
  if (other.GetObject().GetLayer() == Constant::Layer::PlayerLayer) SendShowAttackBtnEvent(false);
}

}  // namespace Zavrin
