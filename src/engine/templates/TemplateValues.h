#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Engine {

/// Conversions of template JSON values to engine values; nullopt when the value has the wrong
/// shape, so callers decide how to report it. Shared by object entries and component fields.
namespace TemplateValues {
/// A finite number that fits a float.
std::optional<float> ToFloat(const nlohmann::json& value);
/// An integral number that fits an int (3.0 counts as 3).
std::optional<int> ToInt(const nlohmann::json& value);
/// [x, y].
std::optional<Vec2> ToVec2(const nlohmann::json& value);
/// [x, y, z].
std::optional<Vec3> ToVec3(const nlohmann::json& value);
/// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with components 0..1 (alpha defaults to 1).
std::optional<Vec4> ToColor(const nlohmann::json& value);
/// A layer name known to Layers::NameToLayer, or a number 0..31.
std::optional<int> ToLayer(const nlohmann::json& value);
}  // namespace TemplateValues

}  // namespace Engine
