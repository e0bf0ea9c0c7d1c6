#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/templates/AssetLoader.h"
#include "engine/templates/TemplateInstantiation.h"

namespace Engine {

class TemplateAsset;

/// Parsed templates by asset path: each file is read and parsed on first use and kept, so an
/// entity pool that shows the same template a hundred times parses it once. Failed loads are
/// not kept (the file may be fixed or appear later).
class TemplateLibrary {
 public:
  explicit TemplateLibrary(AssetLoader loader);

  /// The parsed asset, or nullptr with the reason in `error` ("can not read 'X': ..." or the
  /// parse error naming the file and the line).
  std::shared_ptr<const TemplateAsset> Load(std::string_view path, std::string* error);
  /// Text of any asset through the loader (not cached).
  std::optional<std::string> ReadText(std::string_view path, std::string* error) const;
  /// Puts an already parsed asset in the cache under its path (replacing one of that path).
  void Add(std::shared_ptr<const TemplateAsset> asset);
  void Forget(std::string_view path);
  void Clear() { m_Cache.clear(); }
  std::size_t CachedCount() const { return m_Cache.size(); }

  /// Load(path), then Engine::Instantiate with this library for nested templates.
  InstantiateResult Instantiate(std::string_view path, World& world, Object* parent,
                                const ComponentRegistry& registry, const InstantiateOptions& options = {});
  /// Load(path), then Engine::InstantiateScene.
  SceneInstance InstantiateScene(std::string_view path, World& world, std::uint32_t sceneHandle,
                                 const ComponentRegistry& registry);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  AssetLoader m_Loader;
  std::unordered_map<std::string, std::shared_ptr<const TemplateAsset>, Hash, std::equal_to<>> m_Cache;
};

}  // namespace Engine
