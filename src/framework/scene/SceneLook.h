#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/RenderSettings.h"

namespace Framework {

/// The look a scene file asks for in its "settings": fog and ambient light, e.g.
///   "settings": { "fog": { "color": "#0b2a45", "density": 0.02 }, "ambientLight": "#35607a" }
/// "fog" may also carry "mode" ("Linear", "Exponential" (the default), "ExponentialSquared"),
/// "start" and "end" (linear fog, world units) and "enabled"; `false` turns fog off.
/// The scene manager lays the loaded scenes' looks onto the world's render settings.
namespace SceneLook {
/// Applies what `settings` says onto `look`; other keys (music ...) are not ours, and null
/// (a scene without settings) changes nothing. Problems are added to `problems`
/// ("fog.density: expected a number of 0 or more") and leave that value as it was.
void Apply(const nlohmann::json& settings, Engine::RenderSettings& look, std::vector<std::string>& problems);
}  // namespace SceneLook

}  // namespace Framework
