#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Zavrin {

/// The scene scripts that scenes and entity assets name ("CameraFollow", "OcclusionHelper", ...).
void RegisterSceneComponents(Engine::ComponentRegistry& registry);

}  // namespace Zavrin
