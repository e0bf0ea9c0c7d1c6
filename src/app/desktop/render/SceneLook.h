#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/RenderSettings.h"

namespace Framework {
class SceneManager;
}
namespace Engine {
class RenderSystem;
}

namespace Zavrin::Desktop {

/// The look a scene file asks for in its "settings": fog and ambient light, e.g.
///   "settings": { "fog": { "color": "#0b2a45", "density": 0.02 }, "ambientLight": "#35607a" }
/// "fog" may also carry "mode" ("Linear", "Exponential" (the default), "ExponentialSquared"),
/// "start" and "end" (linear fog, world units) and "enabled"; `false` turns fog off.
namespace SceneLook {
/// Applies what `settings` says onto `look`; other keys (music ...) are not ours. Problems are
/// added to `problems` ("fog.density: expected a number of 0 or more") and leave that value as it was.
void Apply(const nlohmann::json& settings, Engine::RenderSettings& look, std::vector<std::string>& problems);
}  // namespace SceneLook

/// Keeps the render system's fog and ambient light in step with the loaded scenes: the
/// defaults, then each loaded scene's settings in the order the scenes finished loading.
class SceneLookSync {
 public:
  /// Cheap when the loaded scenes have not changed since the last call.
  void Update(const Framework::SceneManager& scenes, Engine::RenderSystem& render);

 private:
  std::vector<std::string> m_Loaded;
  bool m_First = true;
};

}  // namespace Zavrin::Desktop
