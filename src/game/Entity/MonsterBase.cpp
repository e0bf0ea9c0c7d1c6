#include "game/Entity/MonsterBase.h"

namespace Zavrin {

void MonsterBase::OnShow(const std::any& userData) { TargetableObject::OnShow(userData); }
void MonsterBase::OnUpdate(float dt, float realDt) { TargetableObject::OnUpdate(dt, realDt); }
void MonsterBase::OnHide(bool isShutdown, const std::any& userData) {
  TargetableObject::OnHide(isShutdown, userData);
}
ImpactData MonsterBase::GetImpactData() const { return {CampType::Enemy, 100, 99, 99}; }
void MonsterBase::OnApplyDamage(Entity* /*attacker*/, int /*damageHp*/, bool /*isPlayAnimation*/) {}
void MonsterBase::ApplyDamage(Entity* /*attacker*/, int /*damageHp*/, DamageForceType /*forceType*/,
                              float /*force*/) {}
void MonsterBase::OnDead(Entity* attacker) { TargetableObject::OnDead(attacker); }
Engine::Transform* MonsterBase::PlayerTransform() { return nullptr; }
void MonsterBase::Patrol() {}
void MonsterBase::LookPlayer() {}
void MonsterBase::TryAttack() {}
Engine::Vec3 MonsterBase::GetRandomPos() { return originPos; }
void MonsterBase::SetActiveInMap(bool /*isActive*/) {}
void MonsterBase::InitLayerInfo() {}
void MonsterBase::InitAiInfo() {}
void MonsterBase::RegisterGameEvent() {}
void MonsterBase::UnRegisterGameEvent() {}
void MonsterBase::OnSlowDownStageProperty(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
void MonsterBase::OnGameOver(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
void MonsterBase::OnReturnToMenu(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
void MonsterBase::OnGameRestart(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
Engine::Object* MonsterBase::MarkerObject() const { return nullptr; }

}  // namespace Zavrin
