#include "game/Entity/Player.h"

namespace Zavrin {

void Player::OnShow(const std::any& userData) { TargetableObject::OnShow(userData); }
void Player::OnHide(bool isShutdown, const std::any& userData) {
  TargetableObject::OnHide(isShutdown, userData);
}
void Player::OnUpdate(float dt, float realDt) { TargetableObject::OnUpdate(dt, realDt); }
ImpactData Player::GetImpactData() const { return ImpactData(CampType::Player, 0, 0, 0); }
void Player::ApplyDamage(Entity*, int, DamageForceType, float) {}
void Player::OnDead(Entity* attacker) { TargetableObject::OnDead(attacker); }
bool Player::IsAllowNewWife() const { return false; }
void Player::LevelUp() {}
void Player::SendEatEvent(int, int) {}
void Player::FirePlayerHpChangeEvent(bool) {}
void Player::FirePlayerSpChangeEvent() {}
void Player::FirePlayerExpChangeEvent() {}
void Player::AttackedEnemy(float, float) {}
bool Player::IsGrounded() const { return false; }
void Player::InternalClampPlayerPos(bool) {}
float Player::Ceiling() { return OutsideCeiling; }
void Player::CollectionSomething(Engine::Transform*, bool) {}
void Player::SendShowPickupBtnEvent(bool) {}
void Player::OnPlayerAttack1(const void*, const Framework::GameEventArgs&) {}
void Player::OnPlayerUp(const void*, const Framework::GameEventArgs&) {}
void Player::OnPlayerDown(const void*, const Framework::GameEventArgs&) {}
void Player::OnPlayerSkill1(const void*, const Framework::GameEventArgs&) {}
void Player::OnPlayerWife(const void*, const Framework::GameEventArgs&) {}
void Player::OnSpChanged(const void*, const Framework::GameEventArgs&) {}
void Player::OnExpChanged(const void*, const Framework::GameEventArgs&) {}
void Player::OnAddExpByVideo(const void*, const Framework::GameEventArgs&) {}
void Player::OnGameOver(const void*, const Framework::GameEventArgs&) {}
void Player::OnGameSuccess(const void*, const Framework::GameEventArgs&) {}
void Player::OnGameRestart(const void*, const Framework::GameEventArgs&) {}
void Player::Subscribe() {}
void Player::Unsubscribe() {}
void Player::BindJoystick() {}
void Player::RunClocks(float) {}
void Player::SettleExperience() {}
void Player::ApplyChosenSkin() {}
void Player::PrepareShadow() {}
void Player::PrepareAnimation() {}
Engine::Routine Player::WaitToDie() { co_return; }

}  // namespace Zavrin
