#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace Engine {
class Animator;
}

namespace Zavrin {

class Player;

/// Sits on the node of the creature's animator and receives the events its clips raise:
/// sounds at steps, jumps and landings, and the blows at the frames where a bite or a skill
/// lands. Each blow is the creature's area hit with a reach, a radius and a knock-back kind
/// fixed per event.
class PlayerAnimation final : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "PlayerAnimation"; }

  /// The player whose blows this runs; the player sets it at its show. Until then the
  /// nearest Player above this node is used.
  Player* PlayerOwner = nullptr;
  float skillRadius = 4.0f;
  float skillDistance = 4.0f;

  /// Animation events by name ("Attack1", "AddForce" with its force, ...); false for others.
  bool OnMessage(std::string_view method, std::optional<float> argument) override;

  void Attack1();
  void Check4Hit();
  void Check5Hit();
  void AttackedDamage(float distance, float attackedRadius);
  void AddForce(float force);
  void ForceBack(float force);
  void Skill1();
  void Skill2();
  void SkillSound();
  void PlayRunSound();
  void PlayJumpSound();
  void PlayGroundedSound();
  void PlaySFX() {}
  void Death() {}

  void InternalSetTrigger(std::string_view name);
  void InternalSetBool(std::string_view name, bool value);
  void InternalSetFloat(std::string_view name, float value);
  void InternalSetInt(std::string_view name, int value);

 protected:
  void Awake() override;

 private:
  Player* Owner();
  Engine::Animator* AnimatorOf();

  Engine::Animator* _animator = nullptr;
};

}  // namespace Zavrin
