#include "game/Entity/CollectionItem.h"

namespace Zavrin {

void CollectionItem::OnInit(const std::any& userData) { NormalEntityLogic::OnInit(userData); }
void CollectionItem::OnShow(const std::any& userData) { NormalEntityLogic::OnShow(userData); }
void CollectionItem::OnHide(bool isShutdown, const std::any& userData) {
  NormalEntityLogic::OnHide(isShutdown, userData);
}
void CollectionItem::OnUpdate(float /*dt*/, float /*realDt*/) {}
void CollectionItem::OnTriggerEnter(Engine::Collider& /*other*/) {}
void CollectionItem::OnTriggerExit(Engine::Collider& /*other*/) {}
void CollectionItem::SetPickupState(bool /*isPickup*/) {}
void CollectionItem::SendShowPickupBtnEvent(bool /*isActive*/) {}
bool CollectionItem::IsGrounded() const { return false; }
bool CollectionItem::IsSphereGrounded(const Engine::SphereCollider& /*sphere*/) { return false; }

}  // namespace Zavrin
