// The creature under attack: hits, the double game-over of a death and the last animation.

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "framework/event/EventPool.h"
#include "framework/localization/LocalizationManager.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/Player.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/UiToolTipUtility.h"
#include "game/Platform/AdComponent.h"
#include "game/Sound/SoundExtension.h"

namespace Zavrin {

namespace {
constexpr int HurtSoundId = 3;
constexpr int DeathSoundId = 4;
}  // namespace

ImpactData Player::GetImpactData() const {
  if (m_PlayerData == nullptr) return ImpactData(CampType::Player, 0, 0, 0);
  return ImpactData(m_PlayerData->Camp(), m_PlayerData->MaxHP(), 0, 0);
}

void Player::ApplyDamage(Entity* attacker, int damageHp, DamageForceType /*forceType*/, float /*force*/) {
  // The creature is never knocked back; only its hit points move.
  if (m_PlayerData == nullptr) return;
  m_PlayerData->SetHP(std::max(m_PlayerData->StoredHP(), 0) - damageHp);
  SoundExtension::PlaySoundMp3(GameEntry::Sound(), HurtSoundId);
  FirePlayerHpChangeEvent(true);
  UiToolTipUtility::ShowTooltip(this, GameEntry::Localization().GetString("Tip.UnderAttack"), 5.0f);
  // A creature already dying is not killed a second time by a late blow.
  if (m_PlayerData->StoredHP() > 0 || IsRoutineRunning(m_Dying)) return;
  GameEntry::Ad().ShowInterstitialAd();
  GameEntry::Event().Fire(this, GameEntry::Event().Acquire<GameOverEventArgs>());
  m_Dying = StartRoutine(WaitToDie());
  OnDead(attacker);
}

void Player::OnDead(Entity* attacker) {
  TargetableObject::OnDead(attacker);
  if (m_Animator != nullptr) m_Animator->SetTrigger("Die");
  SoundExtension::PlaySoundMp3(GameEntry::Sound(), DeathSoundId);
}

Engine::Routine Player::WaitToDie() {
  if (m_CharacterController != nullptr) m_CharacterController->SetEnabled(false);
  co_await Engine::Seconds{DieDelay};
  GameEntry::Event().Fire(this, GameEntry::Event().Acquire<GameOverEventArgs>());
  HideEntitySafe();
}

}  // namespace Zavrin
