#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zavrin {

/// The entry object's components as templates name them: "GameEntry",
/// "BuiltinDataComponent", "PlatformComponent", "SkinComponent", "AdComponent".
void RegisterBaseComponents(Engine::ComponentRegistry& registry);

}  // namespace Zavrin
