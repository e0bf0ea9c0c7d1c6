#include "game/Entity/Wife.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "framework/event/EventPool.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/Constant.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/Entity/BornPointUtility.h"
#include "game/Entity/CollectionItem.h"
#include "game/Entity/Player.h"
#include "game/Event/ShowHomeUiEventArgs.h"
#include "game/Event/ShowWifeBtnEvent.h"
#include "game/Event/UiToolTipUtility.h"

namespace Zavrin {

namespace {

void SetNodeActive(Engine::Transform* node, bool active) {
  if (node != nullptr) node->GetObject().SetActive(active);
}

}  // namespace

void Wife::OnShow(const std::any& userData) {
  NormalEntityLogic::OnShow(userData);
  _data = DataFrom<WifeData>(userData);
  if (_data == nullptr) _data = std::make_shared<WifeData>(Id(), 0);
  // A pooled wife may still be on a leg of her last life.
  GetWorld().GetTweens().KillAll(GetObject().GetTransform());
  moveTimer = 0.0f;
  moveCd = DrawMoveCd();
  _isAllowMove = true;
  _egg = GetObject().GetTransform().Find(EggNodeName);
  _sign = GetObject().GetTransform().Find(SignNodeName);
  if (_egg == nullptr || _sign == nullptr) {
    Framework::Log::Warning("Wife '{0}' has no child '{1}'.", Id(),
                            _egg == nullptr ? EggNodeName : SignNodeName);
  }
  // Both start hidden: a pooled wife may come back with the egg or sign of her last life.
  ActiveSign(false);
  SetNodeActive(_egg, false);
  if (_data->IsFamily) GoHome();
  _sphereCollider = GetObject().GetComponent<Engine::SphereCollider>();
  _physics = _sphereCollider != nullptr ? &GetWorld().GetSystem<Engine::PhysicsWorld>() : nullptr;
  GameEntry::Event().Subscribe(ShowHomeUiEventArgs::EventId, this, &Wife::OnPlayerGoHomeEvent);
  m_Subscribed = true;
}

void Wife::OnHide(bool isShutdown, const std::any& userData) {
  NormalEntityLogic::OnHide(isShutdown, userData);
  if (Engine::Object* chooser = m_ChosenBy.Get(); chooser != nullptr) {
    Player* player = chooser->GetComponent<Player>();
    if (player != nullptr && player->CurrentWife == this) player->CurrentWife = nullptr;
  }
  m_ChosenBy.Reset();
  GetWorld().GetTweens().KillAll(GetObject().GetTransform());
  if (m_Subscribed && GameEntry::IsReady()) {
    GameEntry::Event().Unsubscribe(ShowHomeUiEventArgs::EventId, this, &Wife::OnPlayerGoHomeEvent);
  }
  m_Subscribed = false;
}

void Wife::OnUpdate(float dt, float /*realDt*/) {
  moveTimer += dt;
  if (_data == nullptr || _data->IsFamily || !_isAllowMove) return;
  if (moveTimer >= moveCd || IsGrounded()) StartMoveLeg();
}

void Wife::StartMoveLeg() {
  Engine::Transform& transform = GetObject().GetTransform();
  const Engine::Vec3 target = BornPointUtility::GetPositionFromBornPoints(0.0f, Engine::Vec3(0.0f));
  const Engine::Vec3 here = transform.GetPosition();
  // Looking at a point straight above or below would leave no direction to face.
  if (target.x != here.x || target.z != here.z) transform.LookAt(Engine::Vec3(target.x, here.y, target.z));
  GetWorld().GetTweens().MoveLocal(transform, target, moveCd * MoveDurationPerCd);
  moveTimer -= moveCd;
  moveCd = DrawMoveCd();
}

void Wife::OnTriggerEnter(Engine::Collider& other) {
  Player* player = Player::FromCollider(other);
  if (player == nullptr || _data == nullptr) return;
  if (!player->IsAllowNewWife() || _data->IsFamily) return;
  player->CurrentWife = this;
  m_ChosenBy = Engine::ObjectRef(&player->GetObject());
  _isAllowMove = false;
  if (_sign != nullptr) _sign->SetForward(player->GetObject().GetTransform().Forward());
  ActiveSign(true);
  SendShowWifeBtnEvent(true);
}

void Wife::OnTriggerExit(Engine::Collider& other) {
  Player* player = Player::FromCollider(other);
  if (player == nullptr || _data == nullptr) return;
  if (!_data->IsFamily) {
    _isAllowMove = true;
    ActiveSign(false);
    SendShowWifeBtnEvent(false);
  }
  player->CurrentWife = nullptr;
  m_ChosenBy.Reset();
}

void Wife::BecomeFamily() {
  // The wife button may be pressed again before its switch-off arrives, or after the game
  // ended and took her off the map; she joins once, and only while she is in the game.
  if (_data == nullptr || _data->IsFamily || !IsAvailable()) return;
  _data->IsFamily = true;
  GoHome();
  SendShowWifeBtnEvent(false);
  Framework::SettingManager& settings = GameEntry::Setting();
  settings.SetInt(SettingKeys::WifeCount, settings.GetInt(SettingKeys::WifeCount, 0) + 1);
  // The family size decides the next games' wives: it is kept even if the game is killed now.
  settings.Save();
}

void Wife::GoHome() {
  Engine::Transform& transform = GetObject().GetTransform();
  // A leg under way would otherwise carry her away from home again.
  GetWorld().GetTweens().KillAll(transform);
  const std::vector<Engine::Object*> points = GetWorld().FindAllWithTag(Constant::Tag::HomePoint);
  if (points.empty()) return;
  const int index = GetWorld().GetRandom().Range(0, static_cast<int>(points.size()));
  transform.SetPosition(points[static_cast<std::size_t>(index)]->GetTransform().GetPosition());
}

bool Wife::IsGrounded() const {
  return _physics != nullptr && CollectionItem::IsSphereGrounded(*_physics, *_sphereCollider, &_groundHint);
}

void Wife::SendShowWifeBtnEvent(bool isActive) {
  Framework::EventPool& events = GameEntry::Event();
  auto* args = events.Acquire<ShowWifeBtnEvent>();
  args->Fill(isActive);
  events.Fire(this, args);
}

void Wife::ActiveSign(bool isShow) { SetNodeActive(_sign, isShow); }

void Wife::OnPlayerGoHomeEvent(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto* home = dynamic_cast<const ShowHomeUiEventArgs*>(&e);
  // The home pointer switches off when the creature has passed the door into the room.
  if (home == nullptr || home->IsActive) return;
  if (_data == nullptr || !_data->IsFamily) return;
  RollForBaby();
}

void Wife::RollForBaby() {
  const int roll = GetWorld().GetRandom().Range(0, 100);
  if (_data->IsHasChild) {
    if (_data->IsChildBorn || roll > HatchRollMax) return;
    UiToolTipUtility::ShowTooltip(this, GameEntry::Localization().GetString(HatchTooltip), TooltipSeconds);
    ShowEgg();
  } else if (roll == NewBabyRoll) {
    UiToolTipUtility::ShowTooltip(this, GameEntry::Localization().GetString(NewBabyTooltip), TooltipSeconds);
    ShowEgg();
  }
}

void Wife::ShowEgg() { SetNodeActive(_egg, true); }

float Wife::DrawMoveCd() {
  return static_cast<float>(GameEntry::World().GetRandom().Range(MinMoveCd, MaxMoveCd + 1));
}

}  // namespace Zavrin
