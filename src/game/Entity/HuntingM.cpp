#include "game/Entity/HuntingM.h"

namespace Zavrin {

void HuntingM::OnShow(const std::any& userData) { Hunting::OnShow(userData); }
void HuntingM::ApplyDamage(Entity* attacker, int damageHp, DamageForceType forceType, float force) {
  Hunting::ApplyDamage(attacker, damageHp, forceType, force);
}

}  // namespace Zavrin
