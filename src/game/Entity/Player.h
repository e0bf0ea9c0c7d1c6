#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/core/Routine.h"
#include "framework/event/EventSubscriptions.h"
#include "game/Entity/PlayerData.h"
#include "game/Entity/TargetableObject.h"

namespace Engine {
class Animator;
class CharacterController;
class Collider;
class SkinnedMeshRenderer;
class Transform;
class VirtualJoystick;
struct Material;
}  // namespace Engine

namespace Framework {
class GameEventArgs;
}

namespace Zavrin {

class Wife;

/// The creature the user steers. Shown once per game with a PlayerData; binds the HUD's
/// joystick to its speeds, flies up and down in steps, drains stamina and grants experience
/// with time, strikes, carries items, takes wives, and dies when its hit points run out.
class Player : public TargetableObject {
 public:
  Player();
  std::string_view TypeName() const override { return "Player"; }

  /// Period of the stamina drain, seconds.
  static constexpr float ReduceSpCd = 10.0f;
  /// Stamina lost at each drain tick.
  static constexpr int ReduceSpValue = 2;
  /// Experience clock: one automatic grant when more than this many seconds have passed.
  static constexpr float AddExpCd = 3.0f;
  /// Flying ceiling outside and inside the home room, and the floor.
  static constexpr float OutsideCeiling = 6.0f;
  static constexpr float HomeRoomCeiling = 22.0f;
  static constexpr float FlyFloor = -10.0f;
  /// Where the creature is parked when a game ends.
  static constexpr float GameOverHeight = 1.0f;
  /// Game seconds between the first and the second game-over of a death.
  static constexpr float DieDelay = 0.1f;
  /// Name of the HUD's stick.
  static constexpr std::string_view JoystickName = "Joystick";

  void OnShow(const std::any& userData) override;
  void OnHide(bool isShutdown, const std::any& userData) override;
  void OnUpdate(float dt, float realDt) override;

  ImpactData GetImpactData() const override;
  void ApplyDamage(Entity* attacker, int damageHp, DamageForceType forceType, float force) override;
  void OnDead(Entity* attacker) override;

  const std::shared_ptr<PlayerData>& GetPlayerData() const { return m_PlayerData; }

  // Progression -------------------------------------------------------------------------
  /// "Setting.WifeCount" is below "Setting.MaxWifeCount".
  bool IsAllowNewWife() const;
  /// One level up (refused at 99): stores the level and the wife allowance, shows the
  /// congratulation from level 10 on and asks for an interstitial.
  void LevelUp();
  /// Adds stamina and experience as they are (no clamp, no level-up, nothing stored) and
  /// announces both.
  void SendEatEvent(int addSp, int addExp);
  void FirePlayerHpChangeEvent(bool now = false);
  void FirePlayerSpChangeEvent();
  void FirePlayerExpChangeEvent();

  // Combat and movement -----------------------------------------------------------------
  /// The creature's blow: the area hit in front of it at `distance` with `attackedRadius`.
  void AttackedEnemy(float distance, float attackedRadius);
  /// Standing on a building: a capsule test below the controller against "Building".
  bool IsGrounded() const;
  /// One fly step up or down, clamped between the floor and the ceiling.
  void InternalClampPlayerPos(bool isUp);
  /// The current flying ceiling (higher inside the home room).
  static float Ceiling();
  /// The creature whose collider `other` is (a collider on the layer "Player"), or null: how
  /// food, items, doors and wives tell the creature from anything else entering their zones.
  static Player* FromCollider(const Engine::Collider& other);

  // Carrying and wives ------------------------------------------------------------------
  /// Attaches the carried item to `parent` (pickup) or returns it to its own parent (drop).
  void CollectionSomething(Engine::Transform* parent, bool isPickup);
  void SendShowPickupBtnEvent(bool isActive);
  bool IsPickupItem() const { return m_IsPickupItem; }
  Engine::Transform* CollectionParent() const { return m_CollectionParent; }

  /// The wife candidate the creature touches; set and cleared by the wife.
  Wife* CurrentWife = nullptr;
  /// The carried item (kept after a drop).
  Engine::Transform* CurrentCollectionTarget = nullptr;
  /// The item whose pickup zone was entered last (entering sets it, leaving does not clear it).
  Engine::Transform* CurrentEnterTarget = nullptr;

  // Bindings, for the game's own tools and tests ----------------------------------------
  bool IsJoystickBound() const { return m_IsGetJoystick; }
  Engine::VirtualJoystick* BoundJoystick() const;
  Engine::CharacterController* Controller() const { return m_CharacterController; }
  Engine::Animator* PlayerAnimator() const { return m_Animator; }
  Engine::SkinnedMeshRenderer* BodyRenderer() const { return m_SkinnedMeshRenderer; }

  // Event handlers ----------------------------------------------------------------------
  void OnPlayerAttack1(const void* sender, const Framework::GameEventArgs& e);
  void OnPlayerUp(const void* sender, const Framework::GameEventArgs& e);
  void OnPlayerDown(const void* sender, const Framework::GameEventArgs& e);
  void OnPlayerSkill1(const void* sender, const Framework::GameEventArgs& e);
  void OnPlayerWife(const void* sender, const Framework::GameEventArgs& e);
  void OnSpChanged(const void* sender, const Framework::GameEventArgs& e);
  void OnExpChanged(const void* sender, const Framework::GameEventArgs& e);
  void OnAddExpByVideo(const void* sender, const Framework::GameEventArgs& e);
  void OnGameOver(const void* sender, const Framework::GameEventArgs& e);
  void OnGameSuccess(const void* sender, const Framework::GameEventArgs& e);
  void OnGameRestart(const void* sender, const Framework::GameEventArgs& e);

 private:
  void Subscribe();
  void Unsubscribe();
  void BindJoystick();
  void RunClocks(float dt);
  /// Levels up while the bar is full (below 99), stores the experience and announces it.
  void SettleExperience();
  void ApplyChosenSkin();
  /// Remembers the item now carried, for the liveness check of CollectionSomething.
  void TrackCarried();
  /// Puts a carried item back under its own parent (a creature leaving the map drops it).
  void DropCarriedOnHide();
  void PrepareShadow();
  void PrepareAnimation();
  Engine::Routine WaitToDie();

  std::shared_ptr<PlayerData> m_PlayerData;
  Engine::CharacterController* m_CharacterController = nullptr;
  bool m_IsGetJoystick = false;
  Engine::ComponentRef<Engine::VirtualJoystick> m_Joystick;
  // Reused by the ground test so a frame allocates nothing.
  mutable std::vector<Engine::Collider*> m_GroundHits;
  Engine::Animator* m_Animator = nullptr;
  float m_ReduceSpTimer = 0.0f;
  float m_AddExpTimer = 0.0f;
  bool m_IsEating = false;
  Engine::SkinnedMeshRenderer* m_SkinnedMeshRenderer = nullptr;
  std::vector<std::shared_ptr<Engine::Material>> m_PlayerSkins;
  // The body's material as the template made it: a pooled creature shown again starts from it,
  // not from the last game's skin.
  std::shared_ptr<Engine::Material> m_TemplateBodyMaterial;
  bool m_TemplateBodyKept = false;
  bool m_IsPickupItem = false;
  Engine::Transform* m_CollectionParent = nullptr;
  // Knows when the carried item's object is gone, so a late press never touches a dead node.
  Engine::ObjectRef m_CarriedRef;
  Engine::Transform* m_CarriedRefFor = nullptr;
  Framework::EventSubscriptions m_Events;  // the commands, requests and game endings, held while shown
  bool m_Subscribed = false;
  Engine::RoutineHandle m_Dying{};
};

}  // namespace Zavrin
