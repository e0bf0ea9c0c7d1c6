#include "engine/EngineComponents.h"

#include "engine/templates/ComponentRegistry.h"

namespace Engine {

void RegisterEngineComponents(ComponentRegistry& /*registry*/) {
  // Each module adds its Register<Module>Components call here as it lands.
}

}  // namespace Engine
