#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {
class World;
}

namespace Framework {

/// Turns a parsed scene file into objects of the world. The game uses the engine's template
/// instantiation (TemplateSceneBuilder); tests may hand in a small one of their own.
class SceneBuilder {
 public:
  virtual ~SceneBuilder() = default;
  /// Gets one asset of a scene's "dependencies" ready before the scene is built (a nested
  /// template parsed and kept). False with the reason in `error` when it can not be read.
  virtual bool LoadDependency(const std::string& assetPath, std::string* error) = 0;
  /// Builds every entry of the scene's "objects" as a root carrying `sceneHandle`. False with
  /// the reason in `error` when the scene can not be built; nothing of it stays in the world.
  virtual bool Build(const std::string& sceneAssetName, const nlohmann::json& scene, Engine::World& world,
                     std::uint32_t sceneHandle, std::string* error) = 0;
};

}  // namespace Framework
