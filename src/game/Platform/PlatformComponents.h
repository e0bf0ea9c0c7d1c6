#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zavrin {

/// The entry object's platform components as templates name them: "PlatformComponent",
/// "AdComponent".
void RegisterPlatformComponents(Engine::ComponentRegistry& registry);

}  // namespace Zavrin
