/*
 * Reads fog and ambient light from scene settings and writes them to the render system.
 * SceneLookSync::Update compares the list of loaded scenes with the last one and, when it differs,
 * starts from default settings and runs SceneLook::Apply for each scene in turn. Later scenes
 * overwrite only what they mention. Bad values are gathered as messages, which Update logs with
 * the scene's name.
 */
#include "app/desktop/render/SceneLook.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/TemplateValues.h"
#include "framework/scene/SceneManager.h"

namespace Zavrin::Desktop {

namespace SceneLook {

namespace {

void ReadColor(const nlohmann::json& value, const std::string& name, Engine::Vec4& out,
               std::vector<std::string>& problems) {
  if (auto color = Engine::TemplateValues::ToColor(value)) {
    out = *color;
  } else {
    problems.push_back(name + ": expected a colour (\"#rrggbb\" or [r, g, b])");
  }
}

void ReadDistance(const nlohmann::json& value, const std::string& name, float& out,
                  std::vector<std::string>& problems) {
  const auto number = Engine::TemplateValues::ToFloat(value);
  // Zero passes; a negative number or NaN fails the comparison and is reported.
  if (number && *number >= 0.0f) {
    out = *number;
  } else {
    problems.push_back(name + ": expected a number of 0 or more");
  }
}

void ReadFog(const nlohmann::json& fog, Engine::RenderSettings& look, std::vector<std::string>& problems) {
  if (fog.is_boolean()) {
    // A bare true or false only switches fog, leaving colour, density and mode as the defaults or
    // an earlier scene set them.
    look.fog = fog.get<bool>();
    return;
  }
  if (!fog.is_object()) {
    problems.push_back("fog: expected true, false or an object with colour and density");
    return;
  }
  // Naming a fog object turns fog on with the exponential mode, even if an earlier scene chose
  // another; "enabled" and "mode" below can still change both.
  look.fog = true;
  look.fogMode = Engine::FogMode::Exponential;
  for (const auto& [key, value] : fog.items()) {
    if (key == "enabled") {
      if (value.is_boolean()) {
        look.fog = value.get<bool>();
      } else {
        problems.push_back("fog.enabled: expected true or false");
      }
    } else if (key == "color") {
      ReadColor(value, "fog.color", look.fogColor, problems);
    } else if (key == "density") {
      ReadDistance(value, "fog.density", look.fogDensity, problems);
    } else if (key == "start") {
      ReadDistance(value, "fog.start", look.fogStartDistance, problems);
    } else if (key == "end") {
      ReadDistance(value, "fog.end", look.fogEndDistance, problems);
    } else if (key == "mode") {
      // A value that is not a string becomes empty and so ends in the same message as an unknown
      // mode.
      const std::string mode = value.is_string() ? value.get<std::string>() : "";
      if (mode == "Linear") {
        look.fogMode = Engine::FogMode::Linear;
      } else if (mode == "Exponential") {
        look.fogMode = Engine::FogMode::Exponential;
      } else if (mode == "ExponentialSquared") {
        look.fogMode = Engine::FogMode::ExponentialSquared;
      } else {
        problems.push_back("fog.mode: expected \"Linear\", \"Exponential\" or \"ExponentialSquared\"");
      }
    } else {
      problems.push_back("fog: unknown key '" + key + "'");
    }
  }
}

}  // namespace

void Apply(const nlohmann::json& settings, Engine::RenderSettings& look, std::vector<std::string>& problems) {
  // Settings that are not an object, null included, change nothing and are not reported.
  if (!settings.is_object()) return;
  if (auto fog = settings.find("fog"); fog != settings.end()) ReadFog(*fog, look, problems);
  if (auto ambient = settings.find("ambientLight"); ambient != settings.end()) {
    ReadColor(*ambient, "ambientLight", look.ambientLight, problems);
  }
}

}  // namespace SceneLook

void SceneLookSync::Update(const Framework::SceneManager& scenes, Engine::RenderSystem& render) {
  std::vector<std::string> loaded = scenes.GetLoadedSceneAssetNames();
  // The order counts too, since it decides which scene wins. m_First makes the first call write
  // the defaults even with no scene loaded, when both lists are empty. While the list stays the
  // same, fog and ambient values set elsewhere are left alone.
  if (!m_First && loaded == m_Loaded) return;
  m_First = false;
  m_Loaded = std::move(loaded);
  Engine::RenderSettings look;
  // The skybox is not a scene setting here; keep whatever the game put there.
  look.skybox = render.GetRenderSettings().skybox;
  // All scenes write into one `look`: if A sets density 0.02 and B, loaded after it, sets only a
  // fog colour, the result has A's density and B's colour.
  for (const std::string& scene : m_Loaded) {
    std::vector<std::string> problems;
    SceneLook::Apply(scenes.GetSceneSettings(scene), look, problems);
    for (const std::string& problem : problems) {
      Engine::Log(Engine::LogLevel::Warning, "Scene '" + scene + "' settings: " + problem + ".");
    }
  }
  // Assigned once at the end, so the render system gets the finished mix and not a half-applied
  // one.
  render.GetRenderSettings() = look;
}

}  // namespace Zavrin::Desktop
