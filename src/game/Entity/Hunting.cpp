#include "game/Entity/Hunting.h"

namespace Zavrin {

void Hunting::OnShow(const std::any& userData) { TargetableObject::OnShow(userData); }
void Hunting::OnUpdate(float dt, float realDt) { TargetableObject::OnUpdate(dt, realDt); }
void Hunting::GetNextPos() {}
bool Hunting::IsGrounded() const { return false; }
ImpactData Hunting::GetImpactData() const { return {CampType::Enemy, 0, 0, 0}; }
void Hunting::ApplyDamage(Entity* /*attacker*/, int /*damageHp*/, DamageForceType /*forceType*/,
                          float /*force*/) {}
void Hunting::SendEatingEvent(bool /*isEating*/) {}
void Hunting::SendShowAttackBtnEvent(bool /*isActivePickupBtn*/) {}
void Hunting::OnTriggerEnter(Engine::Collider& /*other*/) {}
void Hunting::OnTriggerExit(Engine::Collider& /*other*/) {}
void Hunting::BeEaten() {}

}  // namespace Zavrin
