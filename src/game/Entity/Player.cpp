/*
 * Runs the player creature's life on the map: setting it up at each show, driving it each frame,
 * taking it down at hide and answering the end of a game. Instances are pooled, so OnShow resets
 * what the last game left behind before it subscribes, prepares shadow and animator, announces the
 * stats and applies the skin. OnUpdate publishes the position, binds the joystick and runs the
 * clocks, but only while m_PlayerData is set. OnHide clears that record and undoes the bindings.
 */
#include "game/Entity/Player.h"

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShadowProjector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/VirtualJoystick.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/Constant.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/BornPointUtility.h"
#include "game/Entity/PickupParent.h"
#include "game/Entity/PlayerAnimation.h"
#include "game/Entity/PlayerSkin.h"
#include "game/Event/AddExpEventArgs.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/GameSuccessEventArgs.h"
#include "game/Event/PlayerAttack1EventArgs.h"
#include "game/Event/PlayerDownEventArgs.h"
#include "game/Event/PlayerExpChangeEventArgs.h"
#include "game/Event/PlayerSkill1EventArgs.h"
#include "game/Event/PlayerSkill3EventArgs.h"
#include "game/Event/PlayerSpChangeEventArgs.h"
#include "game/Event/PlayerUpEventArgs.h"
#include "game/Event/RestartGameEventArgs.h"

namespace Zavrin {

// The layer test comes first and rejects other colliders cheaply. The search then climbs the
// parents, so a collider on a child node still finds its Player; one on the right layer with no
// Player above it gives null.
Player* Player::FromCollider(const Engine::Collider& other) {
  if (other.GetLayer() != Constant::Layer::PlayerLayer) return nullptr;
  return other.GetObject().GetComponentInParent<Player>();
}

void Player::OnShow(const std::any& userData) {
  TargetableObject::OnShow(userData);
  m_PlayerData = std::dynamic_pointer_cast<PlayerData>(m_EntityData);
  // The cast gives null for any other kind of data. Returning here leaves the creature
  // unsubscribed, and the null check in OnUpdate keeps it idle.
  if (m_PlayerData == nullptr) {
    Framework::Log::Error("Player data is invalid.");
    return;
  }
  m_IsGetJoystick = false;
  m_Joystick.Reset();
  m_IsEating = false;
  m_ReduceSpTimer = 0.0f;
  m_AddExpTimer = 0.0f;
  CurrentWife = nullptr;
  CurrentCollectionTarget = nullptr;
  CurrentEnterTarget = nullptr;
  m_CarriedRef.Reset();
  m_CarriedRefFor = nullptr;

  Engine::Object& self = GetObject();
  self.GetTransform().SetLocalPosition(m_PlayerData->Position);
  m_CharacterController = self.GetComponent<Engine::CharacterController>();
  // A pooled instance keeps the controller added at an earlier show, so one is added only when
  // missing.
  if (m_CharacterController == nullptr)
    m_CharacterController = &self.AddComponent<Engine::CharacterController>();
  // WaitToDie switches the controller off, so a creature shown again after a death needs it back
  // on.
  m_CharacterController->SetEnabled(true);

  Subscribe();
  PrepareShadow();
  PrepareAnimation();

  m_IsPickupItem = false;
  FirePlayerHpChangeEvent();
  FirePlayerSpChangeEvent();
  FirePlayerExpChangeEvent();

  // Without an anchor a pickup passes a null parent, and CollectionSomething then falls back to
  // the item's own parent.
  auto* anchor = self.GetComponentInChildren<PickupParent>(true);
  m_CollectionParent = anchor != nullptr ? &anchor->GetObject().GetTransform() : nullptr;
  if (m_CollectionParent == nullptr) Framework::Log::Warning("The player has no PickupParent anchor.");

  ApplyChosenSkin();
}

void Player::OnHide(bool isShutdown, const std::any& userData) {
  // A carried item hangs under this creature's node, so it is handed back before the creature is
  // put away. At shutdown nothing is moved.
  if (!isShutdown) DropCarriedOnHide();
  m_PlayerData.reset();
  m_CharacterController = nullptr;
  m_IsGetJoystick = false;
  // The stick lets go of a hidden creature, so a pooled instance is not steered while put away.
  if (Engine::VirtualJoystick* joystick = m_Joystick.Get(); joystick != nullptr) {
    // The stick is released only if it still steers this creature; a binding made to another
    // object stays.
    if (joystick->GetTargetObject() == &GetObject()) joystick->SetTarget(nullptr);
  }
  m_Joystick.Reset();
  CurrentWife = nullptr;
  Unsubscribe();
  TargetableObject::OnHide(isShutdown, userData);
}

void Player::OnUpdate(float dt, float realDt) {
  TargetableObject::OnUpdate(dt, realDt);
  if (m_PlayerData == nullptr) return;
  // Sent ahead of the joystick and the clocks, so it is the position before this frame's
  // BindJoystick and RunClocks.
  BornPointUtility::SetPlayerPosition(GetObject().GetTransform().GetPosition());
  BindJoystick();
  RunClocks(dt);
}

// Lists the handlers once per instance. Events arrive only between Subscribe and Unsubscribe, so
// the same list serves every show.
Player::Player() {
  m_Events.Add(PlayerAttack1EventArgs::EventId, this, &Player::OnPlayerAttack1)
      .Add(PlayerUpEventArgs::EventId, this, &Player::OnPlayerUp)
      .Add(PlayerDownEventArgs::EventId, this, &Player::OnPlayerDown)
      .Add(PlayerSkill1EventArgs::EventId, this, &Player::OnPlayerSkill1)
      .Add(PlayerSkill3EventArgs::EventId, this, &Player::OnPlayerWife)
      .Add(PlayerSpChangeEventArgs::EventId, this, &Player::OnSpChanged)
      .Add(PlayerExpChangeEventArgs::EventId, this, &Player::OnExpChanged)
      .Add(AddExpEventArgs::EventId, this, &Player::OnAddExpByVideo)
      .Add(GameOverEventArgs::EventId, this, &Player::OnGameOver)
      .Add(GameSuccessEventArgs::EventId, this, &Player::OnGameSuccess)
      .Add(RestartGameEventArgs::EventId, this, &Player::OnGameRestart);
}

void Player::Subscribe() {
  // The flag keeps a repeated call from registering the handlers twice, and lets OnHide run safely
  // after a show that stopped at invalid data.
  if (m_Subscribed) return;
  m_Events.SubscribeAll(GameEntry::Event());
  m_Subscribed = true;
}

void Player::Unsubscribe() {
  // The event pool is reached through GameEntry, so it is left alone once GameEntry no longer
  // reports ready.
  if (!m_Subscribed || !GameEntry::IsReady()) return;
  m_Events.UnsubscribeAll(GameEntry::Event());
  m_Subscribed = false;
}

void Player::PrepareShadow() {
  auto* shadow = GetObject().GetComponentInChildren<Engine::ShadowProjector>(true);
  if (shadow == nullptr) return;
  Engine::Object& marker = shadow->GetObject();
  // A negative ShadowLayer leaves the marker on the layer it already has; the scale is set either
  // way.
  if (Constant::Layer::ShadowLayer >= 0) marker.SetLayer(Constant::Layer::ShadowLayer);
  marker.GetTransform().SetLocalScale(Engine::Vec3(2.0f));
}

void Player::PrepareAnimation() {
  m_Animator = GetObject().GetComponentInChildren<Engine::Animator>();
  if (m_Animator == nullptr) {
    Framework::Log::Warning("The player has no animator.");
    return;
  }
  // A pooled creature shown again after its death still stands in the death state, from
  // which no blow is struck: every show starts the animator over from its first state.
  if (m_Animator->GetController() != nullptr) m_Animator->SetController(m_Animator->GetController());
  Engine::Object& node = m_Animator->GetObject();
  auto* animation = node.GetComponent<PlayerAnimation>();
  // The component stays on the animator's node across shows, so it is added once and only its
  // owner is set again.
  if (animation == nullptr) animation = &node.AddComponent<PlayerAnimation>();
  animation->PlayerOwner = this;
}

// Restores the template's material before applying the chosen skin. If one game used another skin
// and the next has id 0, the body starts from the template's material, not from the earlier skin.
void Player::ApplyChosenSkin() {
  Engine::Transform* body = GetObject().GetTransform().Find(PlayerSkin::BodyPath);
  m_SkinnedMeshRenderer =
      body != nullptr ? body->GetObject().GetComponent<Engine::SkinnedMeshRenderer>() : nullptr;
  auto* skin = GetObject().GetComponent<PlayerSkin>();
  if (skin == nullptr) skin = GetObject().GetComponentInChildren<PlayerSkin>(true);
  if (skin != nullptr) m_PlayerSkins = skin->PlayerSkinMaterials;
  if (m_SkinnedMeshRenderer == nullptr) {
    Framework::Log::Warning("The player has no body renderer at '{0}'.", PlayerSkin::BodyPath);
    return;
  }
  // The material is read only at the first show, before any skin is applied; later it could
  // already be a skin.
  if (!m_TemplateBodyKept) {
    m_TemplateBodyMaterial = m_SkinnedMeshRenderer->GetSharedMaterial();
    m_TemplateBodyKept = true;
  } else if (m_TemplateBodyMaterial != nullptr) {
    m_SkinnedMeshRenderer->SetSharedMaterial(m_TemplateBodyMaterial);
  }
  // No chosen skin (a game started without the menu) reads as id 0 and keeps the template's.
  const Framework::DataNode* chosen = GameEntry::DataNode().GetNode("Level.TargetLevel");
  const int skinId = chosen != nullptr && chosen->HasData() ? chosen->GetData<int>() : 0;
  PlayerSkin::ApplySkin(*m_SkinnedMeshRenderer, m_PlayerSkins, skinId);
}

// A death raises this event twice, DieDelay apart, and parking at a fixed point gives the same
// result both times. Hiding is left to WaitToDie, which still has to run after the first event.
void Player::OnGameOver(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  GetObject().GetTransform().SetPosition(Engine::Vec3(0.0f, GameOverHeight, 0.0f));
}

// Unlike a game over, no death routine follows, so the creature is parked and hidden at once.
void Player::OnGameSuccess(const void* sender, const Framework::GameEventArgs& e) {
  OnGameOver(sender, e);
  HideEntitySafe();
}

void Player::OnGameRestart(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  HideEntitySafe();
}

}  // namespace Zavrin
