/*
 * Turns the named events of the animation clips into sounds and blows. OnMessage picks the method
 * by name and hands over the optional number as a force. Plain bites go through
 * Player::AttackedEnemy, while the forced blows and the skills call AIUtility::PlayerAttack with
 * their own kind of knock-back. Owner and AnimatorOf look their targets up on demand, and without
 * a target the blow or parameter change is skipped.
 */
#include "game/Entity/PlayerAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/AIUtility.h"
#include "game/Entity/Player.h"
#include "game/Sound/SoundExtension.h"

namespace Zavrin {

namespace {
// These ids go to the mp3 call, except SkillSoundId, which SkillSound passes to the wav call.
constexpr int RunSoundId = 1;
constexpr int BlowSoundId = 2;
constexpr int SkillSoundId = 5;
constexpr int JumpSoundId = 17;
constexpr int GroundedSoundId = 18;

void PlayMp3(int soundId) { SoundExtension::PlaySoundMp3(GameEntry::Sound(), soundId); }
}  // namespace

void PlayerAnimation::Awake() { _animator = GetObject().GetComponent<Engine::Animator>(); }

Player* PlayerAnimation::Owner() {
  // A failed search is not remembered, so the next event searches again.
  if (PlayerOwner == nullptr) PlayerOwner = GetObject().GetComponentInParent<Player>();
  return PlayerOwner;
}

Engine::Animator* PlayerAnimation::AnimatorOf() {
  if (_animator == nullptr) _animator = GetObject().GetComponent<Engine::Animator>();
  return _animator;
}

bool PlayerAnimation::OnMessage(std::string_view method, std::optional<float> argument) {
  // An event without a number counts as 0: AddForce then still strikes, with force 0.
  const float value = argument.value_or(0.0f);
  if (method == "Attack1")
    Attack1();
  else if (method == "Check4Hit")
    Check4Hit();
  else if (method == "Check5Hit")
    Check5Hit();
  else if (method == "AddForce")
    AddForce(value);
  else if (method == "ForceBack")
    ForceBack(value);
  else if (method == "Skill1")
    Skill1();
  else if (method == "Skill2")
    Skill2();
  else if (method == "SkillSound")
    SkillSound();
  else if (method == "PlayRunSound")
    PlayRunSound();
  else if (method == "PlayJumpSound")
    PlayJumpSound();
  else if (method == "PlayGroundedSound")
    PlayGroundedSound();
  else if (method == "PlaySFX")
    PlaySFX();
  else if (method == "Death")
    Death();
  else
    return Engine::Behaviour::OnMessage(method, argument);
  // PlaySFX and Death also end here: their bodies are empty, but the event counts as handled and
  // does not reach the base class.
  return true;
}

void PlayerAnimation::Attack1() { AttackedDamage(2.0f, 1.0f); }

// Reaches 0.5 where Attack1 reaches 2, with the same radius of 1.
void PlayerAnimation::Check4Hit() {
  PlayMp3(BlowSoundId);
  AttackedDamage(0.5f, 1.0f);
  Engine::Log(Engine::LogLevel::Debug, "VAR*--*-*-*-*-*-*-");
}

// Sound only; this event deals no damage.
void PlayerAnimation::Check5Hit() { PlayMp3(BlowSoundId); }

void PlayerAnimation::AttackedDamage(float distance, float attackedRadius) {
  if (Player* player = Owner()) player->AttackedEnemy(distance, attackedRadius);
}

// The sound plays even when no player is found; only the blow depends on one.
void PlayerAnimation::AddForce(float force) {
  PlayMp3(BlowSoundId);
  if (Player* player = Owner())
    AIUtility::PlayerAttack(*player, 2.0f, 1.0f, DamageForceType::HitTheFly, force);
}

// Reach and radius come from the public skill fields, so changing those alters this blow and both
// skills, but not AddForce.
void PlayerAnimation::ForceBack(float force) {
  if (Player* player = Owner())
    AIUtility::PlayerAttack(*player, skillDistance, skillRadius, DamageForceType::Back, force);
}

void PlayerAnimation::Skill1() {
  if (Player* player = Owner())
    AIUtility::PlayerAttack(*player, skillDistance, skillRadius, DamageForceType::None, 0.0f);
}

void PlayerAnimation::Skill2() { Skill1(); }

void PlayerAnimation::SkillSound() { SoundExtension::PlaySoundWav(GameEntry::Sound(), SkillSoundId); }
void PlayerAnimation::PlayRunSound() { PlayMp3(RunSoundId); }
void PlayerAnimation::PlayJumpSound() { PlayMp3(JumpSoundId); }
void PlayerAnimation::PlayGroundedSound() { PlayMp3(GroundedSoundId); }

void PlayerAnimation::InternalSetTrigger(std::string_view name) {
  if (Engine::Animator* animator = AnimatorOf()) animator->SetTrigger(name);
}
void PlayerAnimation::InternalSetBool(std::string_view name, bool value) {
  if (Engine::Animator* animator = AnimatorOf()) animator->SetBool(name, value);
}
void PlayerAnimation::InternalSetFloat(std::string_view name, float value) {
  if (Engine::Animator* animator = AnimatorOf()) animator->SetFloat(name, value);
}
void PlayerAnimation::InternalSetInt(std::string_view name, int value) {
  if (Engine::Animator* animator = AnimatorOf()) animator->SetInteger(name, value);
}

}  // namespace Zavrin
