#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/base/Module.h"

namespace Engine {
class World;
}

namespace Framework {

class AssetReader;
class EventPool;
class SceneBuilder;

/// Loads scene files into the world and unloads them. A load returns at once and advances one
/// step per update: the scene file is read, then each asset of its "dependencies" list is made
/// ready by the builder, then its "objects" are built as roots with a fresh scene handle. Each step fires
/// (queued) progress and dependency events, the last one success or failure, all with the request's user
/// data. Unloading destroys the scene's roots at the end of the frame and reports success on the next update.
/// World, reader, event pool and builder must outlive the manager.
///
/// Scene file: { "name": ..., "settings": { ... }, "dependencies": [ "asset path", ... ],
///               "objects": [ object entries ... ] }
///
/// The loaded scenes set the world's look (fog and ambient light, see SceneLook): whenever a
/// scene finishes loading (before its success event) or leaves the loaded list (when its unload
/// is asked for), the world's RenderSettings become the defaults with each loaded scene's look
/// laid on top in the order they finished loading. So the last loaded scene wins for what it
/// sets and keeps what the earlier ones set that it leaves out; with no scene loaded the
/// defaults come back. The skybox is not a scene setting and stays as the game put it. A bad
/// look value is warned about once, when its scene loads, naming the scene and the key; the
/// rest of that scene's look still applies.
class SceneManager final : public Module {
 public:
  SceneManager(Engine::World& world, AssetReader& assets, EventPool& events, SceneBuilder& builder);

  int Priority() const override { return ModulePriority::Scene; }
  std::string_view Name() const override { return "Scene"; }
  /// One step of every load, then the unloads requested since the last update complete.
  void Update(float dt, float realDt) override;
  /// Cancels the loads still running (nothing is reported for them); loaded scenes stay
  /// until the world goes.
  void Shutdown() override;

  /// Starts loading at the next update; an empty name, or a scene already loaded or loading,
  /// is logged as an error and answered with a failure event. A scene being unloaded may be
  /// loaded again (as a new copy with a new handle).
  void LoadScene(std::string_view sceneAssetName, int priority = 0, void* userData = nullptr);
  /// Destroys a loaded scene's objects; a scene that is not loaded (or is still loading) is
  /// logged as an error and answered with an unload-failure event.
  void UnloadScene(std::string_view sceneAssetName, void* userData = nullptr);

  /// In the order they finished loading.
  std::vector<std::string> GetLoadedSceneAssetNames() const;
  std::vector<std::string> GetLoadingSceneAssetNames() const;
  std::vector<std::string> GetUnloadingSceneAssetNames() const;
  bool SceneIsLoaded(std::string_view sceneAssetName) const { return FindLoaded(sceneAssetName) != nullptr; }
  bool SceneIsLoading(std::string_view sceneAssetName) const;
  bool SceneIsUnloading(std::string_view sceneAssetName) const;
  /// The handle every root of the loaded scene carries; 0 when it is not loaded.
  std::uint32_t GetSceneHandle(std::string_view sceneAssetName) const;
  /// The loaded scene's "settings" (background music, fog ...); null JSON when it has none or
  /// is not loaded.
  const nlohmann::json& GetSceneSettings(std::string_view sceneAssetName) const;

 private:
  struct Loading {
    std::string assetName;
    int priority = 0;
    void* userData = nullptr;
    double requestedAt = 0.0;  // real seconds on the manager's clock
    bool read = false;         // the scene file is parsed into `scene`
    nlohmann::json scene;
    std::vector<std::string> dependencies;
    std::size_t dependenciesRead = 0;
  };
  struct Loaded {
    std::string assetName;
    std::uint32_t handle = 0;
    nlohmann::json settings;
  };
  struct Unloading {
    std::string assetName;
    void* userData = nullptr;
  };

  /// Advances the load one step; true when it is over (success or failure).
  bool Advance(Loading& load);
  bool ReadScene(Loading& load);
  bool ReadNextDependency(Loading& load);
  bool Finish(Loading& load);
  void FireProgress(const Loading& load);
  void FireFailure(const std::string& assetName, void* userData, std::string message);
  void FireUnloadFailure(const std::string& assetName, void* userData, std::string message);
  const Loaded* FindLoaded(std::string_view sceneAssetName) const;
  /// Warns about the bad look values in a scene's settings, once, as the scene loads.
  static void WarnAboutLook(const Loaded& scene);
  /// Sets the world's render settings from the loaded scenes (see the class comment).
  void ApplyLook();

  Engine::World& m_World;
  AssetReader& m_Assets;
  EventPool& m_Events;
  SceneBuilder& m_Builder;
  std::vector<Loading> m_Loading;    // higher priority first, then request order
  std::vector<Loading> m_Requested;  // asked for since the last update, in request order
  std::vector<Loaded> m_Loaded;
  std::vector<Unloading> m_Unloading;
  std::uint32_t m_LastHandle = 0;
  double m_RealTime = 0.0;
};

}  // namespace Framework
