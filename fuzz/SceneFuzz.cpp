// libFuzzer target: scene files as the scene manager loads them, from the file's text through
// its dependencies and the look in its settings to the objects built in a small world with the
// engine's and the game's components, a few frames of play, and the unload.
//
// What must hold for any input: no crash, no sanitizer report; a load ends in exactly one
// success or one failure, with a message when it failed; a failed load leaves nothing in the
// world; a loaded scene has a handle, a look of finite values and a fog density of 0 or more;
// the unload takes every object of the scene away and gives the default look back.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/EngineComponents.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "framework/base/AssetReader.h"
#include "framework/base/FrameworkSystem.h"
#include "framework/base/ModuleRegistry.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/SceneManager.h"
#include "framework/scene/TemplateSceneBuilder.h"
#include "framework/scene/UnloadSceneSuccessEventArgs.h"
#include "game/Entity/EntitySetup.h"
#include "game/Scene/SceneSetup.h"
#include "game/Sound/SoundSetup.h"

namespace {

using Fuzz::Require;

constexpr std::string_view InputPath = "Scenes/Input.scene";
// Reading the file is one update and each dependency another; past this the load is cut short
// (a list of thousands of dependencies proves nothing more than one of hundreds).
constexpr int MostLoadFrames = 64;

// The assets a fuzzed scene may name as dependencies or templates; the input itself is there
// too, so that a scene naming itself as a template meets the cycle check.
class FuzzAssets final : public Framework::AssetReader {
 public:
  explicit FuzzAssets(std::string_view input) : m_Input(input) {}
  std::optional<std::string> ReadText(std::string_view path, std::string* error) override {
    if (path == InputPath) return std::string(m_Input);
    const auto it = Files().find(path);
    if (it != Files().end()) return it->second;
    if (error != nullptr) *error = "not found";
    return std::nullopt;
  }

 private:
  static const std::map<std::string, std::string, std::less<>>& Files() {
    static const std::map<std::string, std::string, std::less<>> files{
        {"Entities/Child.template", R"({"name": "Child", "layer": "Monster",
            "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true},
                           {"type": "Animator", "controller": "Entities/Monster.controller"}],
            "children": [{"name": "Model", "components": [{"type": "MeshRenderer", "mesh": "capsule"}]}]})"},
        {"Entities/Monster.controller", R"({
            "parameters": [{"name": "Attack", "type": "trigger"}],
            "clips": [{"name": "Swim", "length": 0.5, "loop": true}],
            "states": [{"name": "Idle", "clip": "Swim"}]})"},
        {"Sounds/Wind.txt", "wind"},
    };
    return files;
  }

  std::string_view m_Input;
};

const Engine::ComponentRegistry& Registry() {
  static const Engine::ComponentRegistry registry = [] {
    Engine::ComponentRegistry r;
    Engine::RegisterEngineComponents(r);
    Zavrin::RegisterSceneComponents(r);
    Zavrin::RegisterSoundComponents(r);
    Zavrin::RegisterEntityComponents(r);
    return r;
  }();
  return registry;
}

bool Finite(const Engine::Vec4& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

bool IsDefaultLook(const Engine::RenderSettings& look) {
  const Engine::RenderSettings defaults;
  return look.fog == defaults.fog && look.fogMode == defaults.fogMode && look.fogColor == defaults.fogColor &&
         look.fogDensity == defaults.fogDensity && look.fogStartDistance == defaults.fogStartDistance &&
         look.fogEndDistance == defaults.fogEndDistance && look.ambientLight == defaults.ambientLight;
}

// A scene manager in a small world, as the game's frame runs it, counting what it reports.
struct SceneBed {
  explicit SceneBed(std::string_view input) : assets(input) {
    events = &modules.AddModule(std::make_unique<Framework::EventPool>());
    manager = &modules.AddModule(std::make_unique<Framework::SceneManager>(world, assets, *events, builder));
    world.AddSystem(std::make_unique<Framework::FrameworkSystem>(modules));
    events->Subscribe(Framework::LoadSceneSuccessEventArgs::EventId, this, &SceneBed::OnSuccess);
    events->Subscribe(Framework::LoadSceneFailureEventArgs::EventId, this, &SceneBed::OnFailure);
    events->Subscribe(Framework::UnloadSceneSuccessEventArgs::EventId, this, &SceneBed::OnUnloaded);
  }
  ~SceneBed() { modules.Shutdown(); }
  SceneBed(const SceneBed&) = delete;
  SceneBed& operator=(const SceneBed&) = delete;

  void OnSuccess(const void*, const Framework::GameEventArgs&) { ++successes; }
  void OnFailure(const void*, const Framework::GameEventArgs& e) {
    ++failures;
    Require(!static_cast<const Framework::LoadSceneFailureEventArgs&>(e).ErrorMessage.empty(),
            "a failed load without a message");
  }
  void OnUnloaded(const void*, const Framework::GameEventArgs&) { ++unloads; }

  const Engine::RenderSettings& Look() { return world.GetSystem<Engine::RenderSystem>().GetRenderSettings(); }
  void Frame() { world.Step(0.02f); }

  Engine::World world;
  FuzzAssets assets;
  Engine::TemplateLibrary library{
      [this](std::string_view path, std::string* error) { return assets.ReadText(path, error); }};
  Framework::TemplateSceneBuilder builder{Registry(), library};
  Framework::ModuleRegistry modules;
  Framework::EventPool* events = nullptr;
  Framework::SceneManager* manager = nullptr;
  int successes = 0;
  int failures = 0;
  int unloads = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SilenceLog();
  // Each load and unload says so at the info level; the warnings about bad values stay.
  Framework::Log::SetMinimumLevel(Framework::LogLevel::Warning);

  const std::string text(reinterpret_cast<const char*>(data), size);
  SceneBed bed(text);
  bed.manager->LoadScene(InputPath);
  int frames = 0;
  while (bed.manager->SceneIsLoading(InputPath) && frames < MostLoadFrames) {
    bed.Frame();
    ++frames;
  }
  if (bed.manager->SceneIsLoading(InputPath)) return 0;  // cut short: see MostLoadFrames
  bed.Frame();                                           // the queued outcome is fired

  Require(bed.successes + bed.failures == 1, "a load that did not end in exactly one outcome");
  if (bed.failures == 1) {
    Require(!bed.manager->SceneIsLoaded(InputPath), "a failed scene counts as loaded");
    Require(bed.world.ObjectCount() == 0, "a failed scene left objects");
    Require(IsDefaultLook(bed.Look()), "a failed scene changed the look");
    return 0;
  }

  Require(bed.manager->SceneIsLoaded(InputPath), "a loaded scene is not in the loaded list");
  Require(bed.manager->GetSceneHandle(InputPath) != 0, "a loaded scene without a handle");
  const Engine::RenderSettings& look = bed.Look();
  Require(Finite(look.fogColor) && Finite(look.ambientLight) && std::isfinite(look.fogDensity) &&
              std::isfinite(look.fogStartDistance) && std::isfinite(look.fogEndDistance),
          "a look value that is not a finite number");
  Require(look.fogDensity >= 0.0f, "a negative fog density");
  for (int i = 0; i < 3; ++i) bed.Frame();

  bed.manager->UnloadScene(InputPath);
  Require(IsDefaultLook(bed.Look()), "the look outlived its scene");
  bed.Frame();
  bed.Frame();
  Require(bed.unloads == 1, "an unload without its success");
  Require(bed.world.ObjectCount() == 0, "objects outlived their scene");
  return 0;
}
