#include "game/Entity/HomeEntry.h"

namespace Zavrin {

void HomeEntry::OnTriggerEnter(Engine::Collider& /*other*/) {}

}  // namespace Zavrin
