#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Material.h"

namespace Engine {

/// A material written in a template, e.g. { "color": "#7a3bd1", "mainTexture": "Textures/Sea",
/// "mainTextureOffset": [0, 0.5] }. Keys: name, color, mainTexture, mainTextureOffset,
/// mainTextureScale, shader, renderQueue, transparent; any other key is refused. Components
/// of the game that keep lists of materials (skins) read them with this too.
/// nullopt with the reason in `error` ("'color': expected a color ...").
std::optional<Material> ParseMaterial(const nlohmann::json& value, std::string* error);

}  // namespace Engine
