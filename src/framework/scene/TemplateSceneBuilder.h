#pragma once

#include "framework/scene/SceneBuilder.h"

namespace Engine {
class ComponentRegistry;
class TemplateLibrary;
}  // namespace Engine

namespace Framework {

/// Builds scenes with the engine's template instantiation. Dependencies ending in ".template"
/// are parsed into the library (so building the scene finds them cached); others are read to
/// make sure they are there. Registry and library must outlive the builder.
class TemplateSceneBuilder final : public SceneBuilder {
 public:
  TemplateSceneBuilder(const Engine::ComponentRegistry& registry, Engine::TemplateLibrary& library)
      : m_Registry(registry), m_Library(library) {}

  bool LoadDependency(const std::string& assetPath, std::string* error) override;
  bool Build(const std::string& sceneAssetName, const nlohmann::json& scene, Engine::World& world,
             std::uint32_t sceneHandle, std::string* error) override;

 private:
  const Engine::ComponentRegistry& m_Registry;
  Engine::TemplateLibrary& m_Library;
};

}  // namespace Framework
