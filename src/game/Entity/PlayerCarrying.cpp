// What the creature carries and whom it marries, and the home room's higher ceiling.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/CollectionItem.h"
#include "game/Entity/HomeEntry.h"
#include "game/Entity/Player.h"
#include "game/Entity/Wife.h"
#include "game/Event/ShowPickupBtnEvent.h"

namespace Zavrin {

namespace {
/// A carried item sits on the anchor at this fraction of its size.
constexpr float CarriedScale = 0.3f;
}  // namespace

float Player::Ceiling() { return HomeEntry::IsEnterRoom ? HomeRoomCeiling : OutsideCeiling; }

void Player::OnPlayerSkill1(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  if (!m_IsPickupItem) {
    CurrentCollectionTarget = CurrentEnterTarget;
    TrackCarried();
    CollectionSomething(m_CollectionParent, true);
    m_IsPickupItem = true;
    CurrentEnterTarget = nullptr;
    Framework::Log::Info("捡起");
  } else if (CurrentEnterTarget == nullptr) {
    CollectionSomething(nullptr, false);
    m_IsPickupItem = false;
    SendShowPickupBtnEvent(false);
    Framework::Log::Info("放下");
  } else {
    CollectionSomething(nullptr, false);
    CurrentCollectionTarget = CurrentEnterTarget;
    TrackCarried();
    CollectionSomething(m_CollectionParent, true);
    Framework::Log::Info("切换");
  }
}

void Player::TrackCarried() {
  m_CarriedRefFor = CurrentCollectionTarget;
  m_CarriedRef =
      Engine::ObjectRef(CurrentCollectionTarget != nullptr ? &CurrentCollectionTarget->GetObject() : nullptr);
}

void Player::DropCarriedOnHide() {
  if (!m_IsPickupItem) return;
  if (CurrentCollectionTarget != nullptr && CurrentCollectionTarget == m_CarriedRefFor &&
      m_CarriedRef.IsAlive())
    CollectionSomething(nullptr, false);
  m_IsPickupItem = false;
}

void Player::CollectionSomething(Engine::Transform* parent, bool isPickup) {
  // An item whose object went away (its pool let it go) counts as none.
  if (CurrentCollectionTarget != nullptr && CurrentCollectionTarget == m_CarriedRefFor &&
      !m_CarriedRef.IsAlive())
    CurrentCollectionTarget = nullptr;
  if (CurrentCollectionTarget == nullptr) {
    Framework::Log::Warning("CurrentCollectionTarget is null.");
    return;
  }
  Engine::Transform& item = *CurrentCollectionTarget;
  auto* logic = item.GetObject().GetComponent<CollectionItem>();
  if (parent == nullptr && logic != nullptr) parent = logic->OrigionParent();
  if (parent != nullptr) {
    item.SetParent(parent, true);
    item.SetLocalRotation(Engine::QuatIdentity);
  }
  if (isPickup) {
    item.SetLocalScale(Engine::Vec3(CarriedScale));
    item.SetLocalPosition(Engine::Vec3(0.0f));
  } else {
    item.SetLocalScale(Engine::Vec3(1.0f));
  }
  if (logic != nullptr) logic->SetPickupState(isPickup);
}

void Player::SendShowPickupBtnEvent(bool isActive) {
  Framework::EventPool& events = GameEntry::Event();
  auto* e = events.Acquire<ShowPickupBtnEvent>();
  e->Fill(isActive);
  events.Fire(this, e);
}

void Player::OnPlayerWife(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  // A wife hidden while touched (the game ended) left without a trigger exit: she is no one's.
  if (CurrentWife != nullptr && !CurrentWife->IsAvailable()) CurrentWife = nullptr;
  if (CurrentWife != nullptr) CurrentWife->BecomeFamily();
}

}  // namespace Zavrin
