#include "game/Entity/MonsterMap.h"

namespace Zavrin {

void MonsterMap::Awake() {}
void MonsterMap::Start() {}
void MonsterMap::LateUpdate() {}
void MonsterMap::OnDestroy() {}
void MonsterMap::Reset() {}

}  // namespace Zavrin
