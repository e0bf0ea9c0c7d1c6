#include "framework/entity/EntityManager.h"
#include "game/Entity/EntitySetup.h"

namespace Zavrin {

void RegisterCreatureLogics(Framework::EntityManager& /*entities*/) {}

void RegisterCreatureComponents(Engine::ComponentRegistry& /*registry*/) {}

}  // namespace Zavrin
