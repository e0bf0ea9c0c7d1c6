#include "game/Entity/AbsMonsterAnimation.h"

namespace Zavrin {

bool AbsMonsterAnimation::OnMessage(std::string_view method, std::optional<float> argument) {
  return Engine::Behaviour::OnMessage(method, argument);
}
void AbsMonsterAnimation::Attack() { AttackPlayer(); }
void AbsMonsterAnimation::AddForce(float /*force*/) {}
Engine::Routine AbsMonsterAnimation::AddForceOverTime(float /*force*/) { co_await Engine::NextFrame{}; }

}  // namespace Zavrin
