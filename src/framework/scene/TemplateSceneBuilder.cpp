/*
 * Builds scenes by handing their JSON to the template code, with one shared library behind both
 * the dependency step and the build.
 */
#include "framework/scene/TemplateSceneBuilder.h"

#include <nlohmann/json.hpp>

#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"
#include "engine/templates/TemplateLibrary.h"

namespace Framework {

bool TemplateSceneBuilder::LoadDependency(const std::string& assetPath, std::string* error) {
  if (assetPath.ends_with(".template")) return m_Library.Load(assetPath, error) != nullptr;
  return m_Library.ReadText(assetPath, error).has_value();
}

bool TemplateSceneBuilder::Build(const std::string& sceneAssetName, const nlohmann::json& scene,
                                 Engine::World& world, std::uint32_t sceneHandle, std::string* error) {
  const Engine::TemplateAsset asset(sceneAssetName, scene);
  Engine::SceneInstance instance = Engine::InstantiateScene(asset, world, sceneHandle, m_Registry, m_Library);
  // The text is filled in only on failure and only when the caller passed a pointer; the return
  // value tells the outcome either way.
  if (!instance.Ok() && error != nullptr) *error = instance.error;
  return instance.Ok();
}

}  // namespace Framework
