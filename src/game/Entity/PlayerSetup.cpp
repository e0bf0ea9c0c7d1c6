#include "framework/entity/EntityManager.h"
#include "game/Entity/EntitySetup.h"
#include "game/Entity/Player.h"

namespace Zavrin {

void RegisterPlayerLogics(Framework::EntityManager& entities) { entities.RegisterLogic<Player>("Player"); }

void RegisterPlayerComponents(Engine::ComponentRegistry& /*registry*/) {}

}  // namespace Zavrin
