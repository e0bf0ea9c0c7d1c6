#include "game/Entity/FastFood.h"

namespace Zavrin {

void FastFood::OnShow(const std::any& userData) { NormalEntityLogic::OnShow(userData); }
void FastFood::OnTriggerEnter(Engine::Collider& /*other*/) {}

}  // namespace Zavrin
