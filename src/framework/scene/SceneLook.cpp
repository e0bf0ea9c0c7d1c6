/*
 * Lays a scene's fog and ambient light over render settings the caller already filled, writing
 * just the fields the JSON names. Apply picks the two keys and hands them to small readers, which
 * either store a converted value or add a line to the problem list and go on. Several scenes can
 * therefore be applied to one look in turn, later ones overriding earlier ones.
 */
#include "framework/scene/SceneLook.h"

#include <nlohmann/json.hpp>

#include "engine/templates/TemplateValues.h"

namespace Framework {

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

// Zero is accepted; a negative or unconvertible value leaves `out` alone.
void ReadDistance(const nlohmann::json& value, const std::string& name, float& out,
                  std::vector<std::string>& problems) {
  const auto number = Engine::TemplateValues::ToFloat(value);
  if (number && *number >= 0.0f) {
    out = *number;
  } else {
    problems.push_back(name + ": expected a number of 0 or more");
  }
}

void ReadFog(const nlohmann::json& fog, Engine::RenderSettings& look, std::vector<std::string>& problems) {
  // A plain boolean only switches fog, keeping the mode, colour and distances already in the look.
  if (fog.is_boolean()) {
    look.fog = fog.get<bool>();
    return;
  }
  if (!fog.is_object()) {
    problems.push_back("fog: expected true, false or an object with colour and density");
    return;
  }
  // An object turns fog on and resets the mode, so a Linear from a scene applied earlier does not
  // carry over. Colour, density and distances are not reset and do carry over.
  look.fog = true;
  look.fogMode = Engine::FogMode::Exponential;
  // Each key writes its own field, so their order does not matter; "enabled": false still wins
  // over the true set above.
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
      // A value that is not a string becomes an empty one and ends in the same problem as an
      // unknown mode.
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
  if (settings.is_null()) return;
  if (!settings.is_object()) {
    problems.push_back("expected an object");
    return;
  }
  if (auto fog = settings.find("fog"); fog != settings.end()) ReadFog(*fog, look, problems);
  if (auto ambient = settings.find("ambientLight"); ambient != settings.end()) {
    ReadColor(*ambient, "ambientLight", look.ambientLight, problems);
  }
}

}  // namespace SceneLook

}  // namespace Framework
