#include "game/Entity/Wife.h"

namespace Zavrin {

void Wife::OnShow(const std::any& userData) { NormalEntityLogic::OnShow(userData); }
void Wife::OnHide(bool isShutdown, const std::any& userData) {
  NormalEntityLogic::OnHide(isShutdown, userData);
}
void Wife::OnUpdate(float /*dt*/, float /*realDt*/) {}
void Wife::OnTriggerEnter(Engine::Collider& /*other*/) {}
void Wife::OnTriggerExit(Engine::Collider& /*other*/) {}
void Wife::BecomeFamily() {}
void Wife::GoHome() {}
bool Wife::IsGrounded() const { return false; }
void Wife::SendShowWifeBtnEvent(bool /*isActive*/) {}
void Wife::ActiveSign(bool /*isShow*/) {}
void Wife::OnPlayerGoHomeEvent(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
void Wife::RollForBaby() {}
void Wife::ShowEgg() {}
void Wife::StartMoveLeg() {}
float Wife::DrawMoveCd() { return static_cast<float>(MinMoveCd); }

}  // namespace Zavrin
