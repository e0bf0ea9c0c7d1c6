#include "game/UI/UISetup.h"

#include "engine/templates/ComponentRegistry.h"
#include "framework/ui/UIManager.h"

namespace Zavrin {

void AddUIGroups(Framework::UIManager& /*ui*/) {}

void RegisterUIFormLogics(Framework::UIManager& /*ui*/) {}

void RegisterUIComponents(Engine::ComponentRegistry& /*registry*/) {}

}  // namespace Zavrin
