#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/templates/AssetLoader.h"

namespace Engine {

class ComponentRegistry;
class Object;
class TemplateAsset;
class TemplateLibrary;
class World;

struct InstantiateOptions {
  /// Overrides the root's "active" (nullopt: as the template says). An entity pool may keep a
  /// fresh instance inactive, place it, then switch it on.
  std::optional<bool> active;
};

struct InstantiateResult {
  Object* root = nullptr;  // owned by the world; null on failure
  std::string error;       // the first error, naming the file and the place; empty on success
  bool Ok() const { return root != nullptr; }
};

struct SceneInstance {
  std::string name;               // the scene's "name" (the file's stem when absent)
  std::uint32_t sceneHandle = 0;  // every root carries it: World::DestroyScene unloads them together
  std::vector<Object*> roots;     // in file order; empty on failure
  nlohmann::json settings;        // the scene's "settings" as written (null when absent)
  std::string error;              // empty on success
  bool Ok() const { return error.empty(); }
};

/// Builds the template's tree under `parent` (nullptr: a new root). The tree is built under an
/// inactive root, component fields are read and object references resolved, and only then
/// does the root take its active flag, so behaviours wake up with everything in place. On
/// any error nothing of the tree is left in the world. Nested templates come from `library`
/// (parsed once, cached there).
InstantiateResult Instantiate(const TemplateAsset& asset, World& world, Object* parent,
                              const ComponentRegistry& registry, TemplateLibrary& library,
                              const InstantiateOptions& options = {});
/// The same with a bare loader: nested templates are parsed once per call.
InstantiateResult Instantiate(const TemplateAsset& asset, World& world, Object* parent,
                              const ComponentRegistry& registry, const AssetLoader& loader,
                              const InstantiateOptions& options = {});

/// Builds every object of a scene file as a root with `sceneHandle` (non-zero, chosen by the
/// caller). All roots are built and resolved before the first one is switched on; on any
/// error none is left in the world.
SceneInstance InstantiateScene(const TemplateAsset& asset, World& world, std::uint32_t sceneHandle,
                               const ComponentRegistry& registry, TemplateLibrary& library);

}  // namespace Engine
