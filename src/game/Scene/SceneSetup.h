#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zavrin {

/// The scene scripts that scenes name ("CameraFollow").
void RegisterSceneComponents(Engine::ComponentRegistry& registry);

}  // namespace Zavrin
