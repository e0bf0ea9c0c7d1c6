#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Zavrin {

class MonsterBase;

/// Receives the animation events of a monster's or boss's model (a child of the creature's
/// root). Only AddForce acts: it pushes the creature's body backward and upward. The other
/// events are accepted so that any clip may call them.
class AbsMonsterAnimation : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "AbsMonsterAnimation"; }

  bool OnMessage(std::string_view method, std::optional<float> argument) override;

  virtual void Attack();
  virtual void AttackPlayer() {}
  virtual void PlaySFX() {}
  virtual void Check4Hit() {}
  virtual void Death() {}
  virtual void Shoot() {}
  virtual void AddForce(float force);

  /// Set on the asset; nothing reads it.
  MonsterBase* Monster = nullptr;

 protected:
  /// A short backward slide that settles smoothly (about an eighth of a second).
  Engine::Routine AddForceOverTime(float force);
};

}  // namespace Zavrin
