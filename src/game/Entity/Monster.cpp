/*
 * Passes showing straight on to MonsterBase, which holds the behaviour.
 */
#include "game/Entity/Monster.h"

namespace Zavrin {

void Monster::OnShow(const std::any& userData) { MonsterBase::OnShow(userData); }

}  // namespace Zavrin
