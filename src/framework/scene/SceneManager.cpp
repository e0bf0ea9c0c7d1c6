/*
 * Moves scenes through four lists: a request waits in m_Requested, Update shifts it to m_Loading,
 * Finish records it in m_Loaded, and UnloadScene turns that record into an m_Unloading entry which
 * the next Update reports and drops. Advance picks the step from the load's own fields, and a step
 * returns true once the load is over, which tells Update to erase it. Outcomes go out through the
 * event pool, failures to the log as well. ApplyLook recomputes the render settings from m_Loaded,
 * so it must run after that list changes.
 */
#include "framework/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/JsonNesting.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "framework/base/AssetReader.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/scene/LoadSceneDependencyAssetEventArgs.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"
#include "framework/scene/SceneBuilder.h"
#include "framework/scene/SceneLook.h"
#include "framework/scene/UnloadSceneFailureEventArgs.h"
#include "framework/scene/UnloadSceneSuccessEventArgs.h"

namespace Framework {

namespace {
// Reading ends at this progress; building the objects is the rest, reported by success.
constexpr float ReadProgressEnd = 0.9f;
// GetSceneSettings returns a reference, so its null answer needs an object that outlives the call.
const nlohmann::json NoSettings;
}  // namespace

SceneManager::SceneManager(Engine::World& world, AssetReader& assets, EventPool& events,
                           SceneBuilder& builder)
    : m_World(world), m_Assets(assets), m_Events(events), m_Builder(builder) {
  // Made here, outside any frame, so the look has somewhere to go even in a run that draws
  // nothing; a system added while the world walks its systems would upset the walk.
  m_World.GetSystem<Engine::RenderSystem>();
}

// Leaves m_Unloading alone: an Update after this would still report those unloads.
void SceneManager::Shutdown() {
  m_Loading.clear();
  m_Requested.clear();
}

void SceneManager::LoadScene(std::string_view sceneAssetName, int priority, void* userData) {
  const std::string name(sceneAssetName);
  if (name.empty()) {
    FireFailure(name, userData, "Can not load a scene without an asset name.");
    return;
  }
  // A scene being unloaded is already out of the world's searches, so a fresh copy may load.
  const char* refusal = SceneIsLoaded(name)    ? "is already loaded"
                        : SceneIsLoading(name) ? "is already being loaded"
                                               : nullptr;
  if (refusal != nullptr) {
    FireFailure(name, userData, Text::Format("Can not load scene '{0}': it {1}.", name, refusal));
    return;
  }
  // The request is stamped with the clock as of the last update, so the reported duration includes
  // the whole realDt of the update that first advances the load.
  Loading load;
  load.assetName = name;
  load.priority = priority;
  load.userData = userData;
  load.requestedAt = m_RealTime;
  m_Requested.push_back(std::move(load));
}

void SceneManager::UnloadScene(std::string_view sceneAssetName, void* userData) {
  const std::string name(sceneAssetName);
  auto it =
      std::find_if(m_Loaded.begin(), m_Loaded.end(), [&](const Loaded& l) { return l.assetName == name; });
  if (it == m_Loaded.end()) {
    // Loading is tested first because a scene can be in both lists, when it was unloaded and asked
    // for again before the next update.
    const char* state = SceneIsLoading(name)     ? "is still being loaded"
                        : SceneIsUnloading(name) ? "is already being unloaded"
                                                 : "is not loaded";
    FireUnloadFailure(name, userData, Text::Format("Can not unload scene '{0}': it {1}.", name, state));
    return;
  }
  // The handle is read before the erase below invalidates the iterator, and the look is recomputed
  // after it so that this scene no longer counts.
  m_World.DestroyScene(it->handle);
  m_Unloading.push_back(Unloading{name, userData});
  m_Loaded.erase(it);
  ApplyLook();
}

void SceneManager::Update(float /*dt*/, float realDt) {
  // The clock moves before any load advances, so a load finishing in this update counts this frame
  // too. A scene without dependencies takes two updates; at 0.02 s each it reports 0.04.
  m_RealTime += realDt;
  // Unloads requested before this update are done: their roots are out of every search now and
  // leave the world at the end of the frame they were requested in.
  auto unloaded = std::move(m_Unloading);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before new unload
  // requests collect in it.
  m_Unloading.clear();
  for (Unloading& u : unloaded) {
    Log::Info("Unload scene '{0}' OK.", u.assetName);
    auto* args = m_Events.Acquire<UnloadSceneSuccessEventArgs>();
    args->SceneAssetName = u.assetName;
    args->UserData = u.userData;
    m_Events.Fire(this, args);
  }

  // New requests join here, so that a load asked for while a scene is being built (by one of
  // its objects) waits for the next update instead of changing the list being walked.
  for (Loading& load : m_Requested) {
    // Stops at the first load of strictly lower priority, so equal priorities keep request order:
    // a new 5 put into 5, 0 lands between them.
    auto at = std::find_if(m_Loading.begin(), m_Loading.end(),
                           [&](const Loading& l) { return l.priority < load.priority; });
    m_Loading.insert(at, std::move(load));
  }
  m_Requested.clear();
  // The index moves on only when the load stays; after an erase the next load has slid into slot i
  // and would otherwise miss its step.
  for (std::size_t i = 0; i < m_Loading.size();) {
    if (Advance(m_Loading[i])) {
      m_Loading.erase(m_Loading.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// One step per call: a scene with two dependencies needs four updates (file, dependency,
// dependency, build). With none, 0 < 0 is false and the second update builds.
bool SceneManager::Advance(Loading& load) {
  if (!load.read) return ReadScene(load);
  if (load.dependenciesRead < load.dependencies.size()) return ReadNextDependency(load);
  return Finish(load);
}

// True means the load failed and is over; false means the scene is parsed and stored, with later
// steps to come.
bool SceneManager::ReadScene(Loading& load) {
  std::string error;
  std::optional<std::string> text = m_Assets.ReadText(load.assetName, &error);
  if (!text) {
    FireFailure(load.assetName, load.userData,
                Text::Format("Can not read scene '{0}': {1}", load.assetName, error));
    return true;
  }
  // Copying the scene's values recurses once per level: a file nested too deep is refused first.
  if (std::optional<std::string> tooDeep = Engine::JsonNesting::TooDeep(*text)) {
    FireFailure(load.assetName, load.userData,
                Text::Format("Can not parse scene '{0}': {1}.", load.assetName, *tooDeep));
    return true;
  }
  // With exceptions turned off, a syntax error yields a discarded value, which the check below
  // refuses together with valid JSON of another kind, such as a list.
  nlohmann::json scene = nlohmann::json::parse(*text, nullptr, false);
  if (scene.is_discarded() || !scene.is_object()) {
    FireFailure(load.assetName, load.userData,
                Text::Format("Can not parse scene '{0}': it is not a JSON object.", load.assetName));
    return true;
  }
  if (auto deps = scene.find("dependencies"); deps != scene.end()) {
    // An empty list passes, since all_of holds for no elements; an empty string or a non-string
    // entry fails the whole scene before any dependency is loaded.
    const bool isList =
        deps->is_array() && std::all_of(deps->begin(), deps->end(), [](const nlohmann::json& d) {
          return d.is_string() && !d.get_ref<const std::string&>().empty();
        });
    if (!isList) {
      FireFailure(load.assetName, load.userData,
                  Text::Format("Can not parse scene '{0}': \"dependencies\" must be a list of asset paths.",
                               load.assetName));
      return true;
    }
    for (const auto& d : *deps) load.dependencies.push_back(d.get<std::string>());
  }
  // Moved only after the paths were copied out, because the dependency iterator points into this
  // value.
  load.scene = std::move(scene);
  load.read = true;
  FireProgress(load);
  return false;
}

bool SceneManager::ReadNextDependency(Loading& load) {
  const std::string& dependency = load.dependencies[load.dependenciesRead];
  std::string error;
  if (!m_Builder.LoadDependency(dependency, &error)) {
    FireFailure(load.assetName, load.userData,
                Text::Format("Can not load dependency asset '{0}' of scene '{1}': {2}", dependency,
                             load.assetName, error));
    return true;
  }
  // Counted before the events are filled in, so both include this dependency: the first of two
  // gives LoadedCount 1, TotalCount 2 and progress 0.6.
  ++load.dependenciesRead;
  auto* args = m_Events.Acquire<LoadSceneDependencyAssetEventArgs>();
  args->SceneAssetName = load.assetName;
  args->DependencyAssetName = dependency;
  args->LoadedCount = static_cast<int>(load.dependenciesRead);
  args->TotalCount = static_cast<int>(load.dependencies.size());
  args->UserData = load.userData;
  m_Events.Fire(this, args);
  FireProgress(load);
  return false;
}

bool SceneManager::Finish(Loading& load) {
  // Incremented before use, so the first handle is 1 and 0 stays free to mean "not loaded" in
  // GetSceneHandle. A failed build uses up its number.
  const std::uint32_t handle = ++m_LastHandle;
  std::string error;
  if (!m_Builder.Build(load.assetName, load.scene, m_World, handle, &error)) {
    // A builder that gave up halfway must not leave half a scene behind.
    m_World.DestroyScene(handle);
    FireFailure(load.assetName, load.userData,
                Text::Format("Can not build scene '{0}': {1}", load.assetName, error));
    return true;
  }
  // Recorded only after the build succeeded: while the builder runs, the scene still counts as
  // loading and an unload request for it is refused.
  Loaded loaded;
  loaded.assetName = load.assetName;
  loaded.handle = handle;
  // Without the key the settings stay null, which the look code takes as no change.
  if (auto settings = load.scene.find("settings"); settings != load.scene.end()) loaded.settings = *settings;
  WarnAboutLook(loaded);
  m_Loaded.push_back(std::move(loaded));
  ApplyLook();

  auto* args = m_Events.Acquire<LoadSceneSuccessEventArgs>();
  args->SceneAssetName = load.assetName;
  // Subtracted in double and narrowed afterwards, so a long-running clock does not cost the
  // difference its precision.
  args->Duration = static_cast<float>(m_RealTime - load.requestedAt);
  args->UserData = load.userData;
  m_Events.Fire(this, args);
  return true;
}

// With two dependencies there are three reads, giving 0.3 after the file, then 0.6 and 0.9; with
// none, the file alone gives 0.9.
void SceneManager::FireProgress(const Loading& load) {
  // The scene file counts as one read, each dependency as another.
  const auto steps = static_cast<float>(load.dependencies.size() + 1);
  const auto done = static_cast<float>(load.dependenciesRead + 1);
  auto* args = m_Events.Acquire<LoadSceneUpdateEventArgs>();
  args->SceneAssetName = load.assetName;
  args->Progress = ReadProgressEnd * done / steps;
  args->UserData = load.userData;
  m_Events.Fire(this, args);
}

void SceneManager::FireFailure(const std::string& assetName, void* userData, std::string message) {
  // The message is passed as an argument, not as the format, so braces in an asset name are not
  // taken for placeholders. It is logged before being moved into the event.
  Log::Error("{0}", message);
  auto* args = m_Events.Acquire<LoadSceneFailureEventArgs>();
  args->SceneAssetName = assetName;
  args->ErrorMessage = std::move(message);
  args->UserData = userData;
  m_Events.Fire(this, args);
}

void SceneManager::FireUnloadFailure(const std::string& assetName, void* userData, std::string message) {
  Log::Error("{0}", message);
  auto* args = m_Events.Acquire<UnloadSceneFailureEventArgs>();
  args->SceneAssetName = assetName;
  args->ErrorMessage = std::move(message);
  args->UserData = userData;
  m_Events.Fire(this, args);
}

std::vector<std::string> SceneManager::GetLoadedSceneAssetNames() const {
  std::vector<std::string> names;
  for (const Loaded& l : m_Loaded) names.push_back(l.assetName);
  return names;
}

// Started loads come first, in the order they are advanced, then the requests still waiting for
// the next update.
std::vector<std::string> SceneManager::GetLoadingSceneAssetNames() const {
  std::vector<std::string> names;
  for (const Loading& l : m_Loading) names.push_back(l.assetName);
  for (const Loading& l : m_Requested) names.push_back(l.assetName);
  return names;
}

std::vector<std::string> SceneManager::GetUnloadingSceneAssetNames() const {
  std::vector<std::string> names;
  for (const Unloading& u : m_Unloading) names.push_back(u.assetName);
  return names;
}

// Looks at waiting requests too, so a second LoadScene for the same name is refused even before
// the first has begun.
bool SceneManager::SceneIsLoading(std::string_view sceneAssetName) const {
  const auto named = [&](const Loading& l) { return l.assetName == sceneAssetName; };
  return std::any_of(m_Loading.begin(), m_Loading.end(), named) ||
         std::any_of(m_Requested.begin(), m_Requested.end(), named);
}

bool SceneManager::SceneIsUnloading(std::string_view sceneAssetName) const {
  return std::any_of(m_Unloading.begin(), m_Unloading.end(),
                     [&](const Unloading& u) { return u.assetName == sceneAssetName; });
}

std::uint32_t SceneManager::GetSceneHandle(std::string_view sceneAssetName) const {
  const Loaded* loaded = FindLoaded(sceneAssetName);
  return loaded != nullptr ? loaded->handle : 0;
}

// The reference points into m_Loaded, so it holds only until a scene finishes loading or is
// unloaded; copy the value to keep it longer.
const nlohmann::json& SceneManager::GetSceneSettings(std::string_view sceneAssetName) const {
  const Loaded* loaded = FindLoaded(sceneAssetName);
  return loaded != nullptr ? loaded->settings : NoSettings;
}

// Applies the settings to a throwaway object just to collect the problems; ApplyLook sets the real
// values.
void SceneManager::WarnAboutLook(const Loaded& scene) {
  Engine::RenderSettings scratch;
  std::vector<std::string> problems;
  SceneLook::Apply(scene.settings, scratch, problems);
  for (const std::string& problem : problems) {
    Log::Warning("Scene '{0}' settings: {1}.", scene.assetName, problem);
  }
}

void SceneManager::ApplyLook() {
  auto* render = m_World.FindSystem<Engine::RenderSystem>();
  if (render == nullptr) return;
  // Starting from defaults lets an unloaded scene's values vanish. If A sets fog density 0.02 and
  // B, loaded later, 0.05, the result is 0.05; unloading B brings back 0.02. The skybox is carried
  // over because the whole struct is replaced below.
  Engine::RenderSettings look;
  look.skybox = render->GetRenderSettings().skybox;
  std::vector<std::string> warnedAtLoad;
  // The problems gathered here are dropped, as this runs again on each load and unload and would
  // repeat the warnings.
  for (const Loaded& scene : m_Loaded) SceneLook::Apply(scene.settings, look, warnedAtLoad);
  render->GetRenderSettings() = std::move(look);
}

// A name matches at most one entry, since LoadScene refuses scenes already loaded or loading. The
// pointer is into m_Loaded and must not be kept across changes to it.
const SceneManager::Loaded* SceneManager::FindLoaded(std::string_view sceneAssetName) const {
  auto it = std::find_if(m_Loaded.begin(), m_Loaded.end(),
                         [&](const Loaded& l) { return l.assetName == sceneAssetName; });
  return it == m_Loaded.end() ? nullptr : &*it;
}

}  // namespace Framework
