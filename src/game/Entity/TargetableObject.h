#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/Base/GameMode.h"
#include "game/Entity/DamageForceType.h"
#include "game/Entity/Entity.h"
#include "game/Entity/ImpactData.h"
#include "game/Entity/TargetableObjectData.h"

namespace Zavrin {

/// An entity that can be hit: the player, monsters and prey.
class TargetableObject : public Entity {
 public:
  std::string_view TypeName() const override { return "TargetableObject"; }

  /// Keeps the targetable record and the game mode of the data node "GameMode".
  void OnShow(const std::any& userData) override;

  virtual bool IsEnemy() const { return false; }
  virtual bool IsFlicker() const { return false; }
  virtual ImpactData GetImpactData() const = 0;
  virtual void OnApplyDamage(Entity* attacker, int damageHp, bool isPlayAnimation);
  /// Entry point of every hit.
  virtual void ApplyDamage(Entity* attacker, int damageHp, DamageForceType forceType, float force);
  virtual void OnDead(Entity* attacker);
  virtual void ForceBack(float force, const Engine::Vec3& center, float radius);
  virtual void KnockDown(float force);
  virtual Engine::Routine KnockDownSequence(float force);

  /// The stored hit points are 0 or less (they may be negative).
  bool IsDead() const;
  /// Hides this entity if the manager still shows it; harmless twice.
  void HideEntitySafe();

  const std::shared_ptr<TargetableObjectData>& TargetableData() const { return m_TargetableObjectData; }
  GameMode CurrentGameMode() const { return gameMode; }

 protected:
  std::shared_ptr<TargetableObjectData> m_TargetableObjectData;
  GameMode gameMode = GameMode::Simple;

 private:
  Engine::Routine HideEntityDelay();
  Engine::Routine Flicker(float delayBeforeStart);

  Engine::RoutineHandle m_KnockDown{};
};

}  // namespace Zavrin
