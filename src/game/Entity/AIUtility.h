#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "game/Base/CampType.h"
#include "game/Entity/DamageForceType.h"
#include "game/Entity/RelationType.h"

namespace Engine {
class Collider;
}

namespace Zavrin {

class Entity;
class TargetableObject;

/// The game's combat toolbox: camp relations, the player's area attack, a monster's strike,
/// the hit effect and the speed conversions of the creature tables.
class AIUtility {
 public:
  AIUtility() = delete;

  /// Relation of two camps in either order; Unknown (with a warning) for a pair with Unknown
  /// or an out-of-range camp.
  static RelationType GetRelation(CampType first, CampType second);
  /// Every camp that has `relation` with `camp`, ascending. Cached: later calls return the
  /// same array.
  static const std::vector<CampType>& GetCamps(CampType camp, RelationType relation);

  /// The player's blow: every targetable object on the layers "Monster" and "FreeMan" inside
  /// the sphere of `attackedRadius` at `distance` in front of the attacker takes 1 damage, once
  /// per overlapping collider.
  static void PlayerAttack(Entity& attacker, float distance, float attackedRadius, DamageForceType forceType,
                           float force);
  /// Colliders inside the attack sphere, in the engine's stable order. The span lives until
  /// the next call.
  static std::span<Engine::Collider* const> GetPlayerHitTargets(Entity& attacker, float distance,
                                                                float attackedRadius);
  static void ExcutePlayerHitTarget(Entity& attacker, std::span<Engine::Collider* const> targets,
                                    DamageForceType forceType, float force);
  /// One monster strike: `other` loses its impact hp / 10 + 1, unless it is dead already.
  static void MonsterHitPlayer(Entity* attackerEntity, TargetableObject* other);
  /// Shows the hit effect (DREffect row 24) at a world position.
  static void ShowHitEffect(const Engine::Vec3& position);
  /// Single-target attack: attack minus defense, with a tip when it does not get through.
  static void PlayerAttack(TargetableObject& attacker, TargetableObject& target);

  static int CalcDamageHP(int attack, int defense);
  static float GetDistance(const Entity& fromEntity, const Entity& toEntity);
  static float CalculateMoveSpeed(float speed) { return speed * 0.07f; }
  static float CalculateAnimatorSpeed(float speed) { return speed / 50.0f; }
  static float CalculateRotateSpeed(float speed) { return speed * 2.4f; }
  static float CalculateAcceleration(float speed) { return speed * 0.16f; }
};

}  // namespace Zavrin
