#include "framework/entity/EntityManager.h"
#include "game/Entity/EntitySetup.h"

namespace Zavrin {

void RegisterPlayerLogics(Framework::EntityManager& /*entities*/) {}

void RegisterPlayerComponents(Engine::ComponentRegistry& /*registry*/) {}

}  // namespace Zavrin
