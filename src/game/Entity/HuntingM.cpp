/*
 * Counts blows down before handing over to the eating path of Hunting.
 */
#include "game/Entity/HuntingM.h"

#include <string>

#include "engine/core/Log.h"

namespace Zavrin {

void HuntingM::OnShow(const std::any& userData) {
  Engine::Log(Engine::LogLevel::Debug, std::to_string(_HPMAX) + "*************");
  Hunting::OnShow(userData);
}

void HuntingM::ApplyDamage(Entity* /*attacker*/, int /*damageHp*/, DamageForceType /*forceType*/,
                           float /*force*/) {
  // Starting at 5, four blows leave 4, 3, 2 and 1; the fifth reaches 0 and eats.
  if (--_HPMAX > 0) return;
  BeEaten();
}

}  // namespace Zavrin
