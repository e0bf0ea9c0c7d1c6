/*
 * Caches parsed templates by path and instantiates from them. Load answers from the cache or runs
 * ReadText and TemplateAsset::Parse, storing the result only when both succeed. The instantiation
 * methods Load first and then pass this library on, so nested templates use the same cache.
 */
#include "engine/templates/TemplateLibrary.h"

#include <utility>

#include "engine/templates/TemplateAsset.h"

namespace Engine {

TemplateLibrary::TemplateLibrary(AssetLoader loader) : m_Loader(std::move(loader)) {}

std::shared_ptr<const TemplateAsset> TemplateLibrary::Load(std::string_view path, std::string* error) {
  // The transparent Hash lets a string_view be looked up without building a string. A hit leaves
  // `error` untouched.
  if (auto it = m_Cache.find(path); it != m_Cache.end()) return it->second;
  std::string reason;
  std::optional<std::string> text = ReadText(path, &reason);
  if (!text) {
    if (error != nullptr) *error = "can not read '" + std::string(path) + "': " + reason;
    return nullptr;
  }
  TemplateAsset::ParseResult parsed = TemplateAsset::Parse(std::string(path), *text);
  if (!parsed.asset) {
    if (error != nullptr) *error = std::move(parsed.error);
    return nullptr;
  }
  m_Cache.emplace(std::string(path), parsed.asset);
  return parsed.asset;
}

std::optional<std::string> TemplateLibrary::ReadText(std::string_view path, std::string* error) const {
  std::string reason;
  std::optional<std::string> text;
  if (m_Loader) {
    text = m_Loader(path, &reason);
  } else {
    reason = "no asset loader";
  }
  // A loader that fails without giving a reason is reported as "not found".
  if (!text && error != nullptr) *error = reason.empty() ? "not found" : std::move(reason);
  return text;
}

void TemplateLibrary::Add(std::shared_ptr<const TemplateAsset> asset) {
  if (!asset) return;
  // Copied first, because the next line moves `asset` away.
  const std::string path = asset->GetPath();
  m_Cache.insert_or_assign(path, std::move(asset));
}

void TemplateLibrary::Forget(std::string_view path) {
  // An unknown path does nothing. Assets already handed out stay alive through their shared_ptr.
  if (auto it = m_Cache.find(path); it != m_Cache.end()) m_Cache.erase(it);
}

InstantiateResult TemplateLibrary::Instantiate(std::string_view path, World& world, Object* parent,
                                               const ComponentRegistry& registry,
                                               const InstantiateOptions& options) {
  InstantiateResult result;
  // This local pointer keeps the asset alive during the build, even if its cache entry is replaced
  // or forgotten meanwhile.
  const std::shared_ptr<const TemplateAsset> asset = Load(path, &result.error);
  if (!asset) return result;
  return Engine::Instantiate(*asset, world, parent, registry, *this, options);
}

SceneInstance TemplateLibrary::InstantiateScene(std::string_view path, World& world,
                                                std::uint32_t sceneHandle,
                                                const ComponentRegistry& registry) {
  SceneInstance scene;
  // Set here so that a failed load also returns the caller's handle.
  scene.sceneHandle = sceneHandle;
  const std::shared_ptr<const TemplateAsset> asset = Load(path, &scene.error);
  if (!asset) return scene;
  return Engine::InstantiateScene(*asset, world, sceneHandle, registry, *this);
}

}  // namespace Engine
