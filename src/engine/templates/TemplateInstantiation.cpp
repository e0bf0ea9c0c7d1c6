/*
 * Turns a parsed template or scene into live objects, with one TemplateBuilder per call. Each tree
 * goes through BuildRoot, then a single Finish decides the outcome for all of them. Root pointers
 * reach the caller only after Finish succeeds; otherwise the result carries the builder's error.
 */
#include "engine/templates/TemplateInstantiation.h"

#include "engine/core/Assert.h"
#include "engine/core/Object.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/templates/TemplateLibrary.h"

namespace Engine {

InstantiateResult Instantiate(const TemplateAsset& asset, World& world, Object* parent,
                              const ComponentRegistry& registry, TemplateLibrary& library,
                              const InstantiateOptions& options) {
  InstantiateResult result;
  TemplateBuilder builder(world, registry, library);
  Object* root = builder.BuildRoot(asset, asset.GetRoot(), "", parent);
  // A null root skips Finish; the reason is then read from the builder, just as when Finish itself
  // fails.
  if (root != nullptr && builder.Finish(options.active)) {
    result.root = root;
  } else {
    result.error = builder.GetError();
  }
  return result;
}

InstantiateResult Instantiate(const TemplateAsset& asset, World& world, Object* parent,
                              const ComponentRegistry& registry, const AssetLoader& loader,
                              const InstantiateOptions& options) {
  // Lives for this call only, so what it caches is dropped on return.
  TemplateLibrary library(loader);
  return Instantiate(asset, world, parent, registry, library, options);
}

SceneInstance InstantiateScene(const TemplateAsset& asset, World& world, std::uint32_t sceneHandle,
                               const ComponentRegistry& registry, TemplateLibrary& library) {
  ENGINE_ASSERT(sceneHandle != 0, "scene handle 0 means 'no scene'");
  SceneInstance scene;
  scene.sceneHandle = sceneHandle;
  const nlohmann::json& top = asset.GetRoot();
  const TemplatePlace place{asset.GetPath(), {}, {}};
  scene.name = std::string(asset.GetStem());
  if (const auto name = top.find("name"); name != top.end()) {
    if (!name->is_string()) {
      scene.error = place.Describe("field 'name'", "expected a string");
      return scene;
    }
    scene.name = name->get<std::string>();
  }
  if (const auto settings = top.find("settings"); settings != top.end()) scene.settings = *settings;
  const auto objects = top.find("objects");
  if (objects == top.end() || !objects->is_array()) {
    scene.error = place.Describe("field 'objects'", "expected a list of object entries");
    return scene;
  }

  TemplateBuilder builder(world, registry, library);
  std::vector<Object*> roots;
  roots.reserve(objects->size());
  for (std::size_t i = 0; i < objects->size(); ++i) {
    // The third entry gets the pointer "/objects/2", so an error can name its place.
    Object* root = builder.BuildRoot(asset, (*objects)[i], "/objects/" + std::to_string(i), nullptr);
    // Finish still runs after this break and has to return false then, since no other check here
    // stops a partial list.
    if (root == nullptr) break;
    // Set before Finish, so the root already has its handle when it is switched on.
    root->SetSceneHandle(sceneHandle);
    roots.push_back(root);
  }
  if (builder.Finish(std::nullopt)) {
    scene.roots = std::move(roots);
  } else {
    scene.error = builder.GetError();
    // Settings were copied before building, so a failure has to clear them; the name and handle
    // stay filled in.
    scene.settings = nullptr;
  }
  return scene;
}

}  // namespace Engine
