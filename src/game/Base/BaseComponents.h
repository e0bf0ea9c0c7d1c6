#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zavrin {

/// The entry object's components of this folder as templates name them: "GameEntry",
/// "BuiltinDataComponent", "SkinComponent" (the platform's are registered by Platform/).
void RegisterBaseComponents(Engine::ComponentRegistry& registry);

}  // namespace Zavrin
