#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "framework/event/EventSubscriptions.h"
#include "game/Entity/AbsMonsterData.h"
#include "game/Entity/TargetableObject.h"

namespace Engine {
class CapsuleCollider;
class Transform;
}  // namespace Engine
namespace Framework {
class GameEventArgs;
}

namespace Zavrin {

class MonsterMap;

/// A hostile creature: wanders inside a square around its home point, chases the player once
/// the player is in view, stands and strikes when close, and walks home when the player
/// escapes. Blows on it show a hit effect and nothing more; it leaves when a game ends.
class MonsterBase : public TargetableObject {
 public:
  MonsterBase();
  std::string_view TypeName() const override { return "MonsterBase"; }

  virtual const std::shared_ptr<AbsMonsterData>& GetMonsterData() const { return _monsterData; }
  virtual void SetMonsterData(std::shared_ptr<AbsMonsterData> data) { _monsterData = std::move(data); }

  void OnShow(const std::any& userData) override;
  void OnUpdate(float dt, float realDt) override;
  void OnHide(bool isShutdown, const std::any& userData) override;

  ImpactData GetImpactData() const override;
  void OnApplyDamage(Entity* attacker, int damageHp, bool isPlayAnimation) override;
  void ApplyDamage(Entity* attacker, int damageHp, DamageForceType forceType, float force) override;
  void OnDead(Entity* attacker) override;

  /// The player's transform, looked up through the data node "PlayerId" until found; null
  /// while there is no player.
  Engine::Transform* PlayerTransform();
  /// The player logic found with the transform (null while there is none).
  TargetableObject* PlayerEntity() const { return playerEntity; }

  /// One frame of wandering, chasing or striking.
  virtual void Patrol();
  /// Turns about the vertical axis to face the player.
  void LookPlayer();
  /// Gathers time and strikes once it passes the current interval.
  void TryAttack();
  /// A random point of the home square, at the home height.
  Engine::Vec3 GetRandomPos();
  /// Shows or hides the minimap marker child "MonsterMap".
  void SetActiveInMap(bool isActive);
  void InitLayerInfo();
  void InitAiInfo();
  void RegisterGameEvent();
  void UnRegisterGameEvent();

  /// Called right before each strike.
  virtual void OnTryAttack() {}
  /// The slow-down stage property has no effect on monsters yet.
  virtual void OnSlowDownStageProperty(const void* sender, const Framework::GameEventArgs& e);

  bool IsInBattleState() const { return isInBattleState; }
  const Engine::Vec3& OriginPos() const { return originPos; }
  const Engine::Vec3& NextPos() const { return nextPos; }
  float AttackTimer() const { return timer; }
  float CurrentAttackCd() const { return attackCd; }
  MonsterMap* Marker() const;

 protected:
  std::shared_ptr<AbsMonsterData> _monsterData;
  bool isInBattleState = false;
  Engine::Vec3 originPos{0.0f};
  Engine::ObjectRef playerTransform;
  Engine::CapsuleCollider* capsule = nullptr;
  TargetableObject* playerEntity = nullptr;
  Engine::Vec3 nextPos{0.0f};
  /// The marker may hang at the scene root, so it is held by a reference that knows when it
  /// has gone.
  Engine::ComponentRef<MonsterMap> m_MonsterMap;
  bool _isReturnOrigion = false;
  float timer = 0.0f;
  float attackCd = 1.0f;

 private:
  void OnGameOver(const void* sender, const Framework::GameEventArgs& e);
  void OnReturnToMenu(const void* sender, const Framework::GameEventArgs& e);
  void OnGameRestart(const void* sender, const Framework::GameEventArgs& e);
  Engine::Object* MarkerObject() const;
  Framework::EventSubscriptions m_Events;  // the game endings and the slow-down, held while shown
  bool m_Subscribed = false;
};

}  // namespace Zavrin
