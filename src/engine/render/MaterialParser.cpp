/*
 * Turns a JSON object into a Material, or into nullopt with a message naming the offending key.
 * Unknown keys are refused first, then each field is converted over the Material's defaults, and
 * last come the rules that involve more than a field's type. The result is returned only when
 * every step passed, so a caller never sees a half-filled material.
 */
#include "engine/render/MaterialParser.h"

#include <nlohmann/json.hpp>

#include "engine/templates/TemplateFieldRules.h"
#include "engine/templates/TemplateValues.h"

namespace Engine {

namespace {

// Returns nullopt so that a caller can report and leave in one statement; a null `error` just
// drops the message.
std::optional<Material> Fail(std::string* error, std::string_view key, std::string_view message) {
  if (error != nullptr) *error = "'" + std::string(key) + "': " + std::string(message);
  return std::nullopt;
}

// The value of `key` converted by `convert`, or false after writing why.
template <class T, class Convert>
bool Read(const nlohmann::json& object, std::string_view key, Convert convert, std::string_view expected,
          T& out, std::string* error) {
  const auto it = object.find(key);
  // A missing or null key counts as success and leaves `out` as it was, which is how the defaults
  // survive.
  if (it == object.end() || it->is_null()) return true;
  const std::optional<T> converted = convert(*it);
  if (!converted) {
    Fail(error, key, expected);
    return false;
  }
  out = *converted;
  return true;
}

std::optional<std::string> ToString(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

std::optional<bool> ToBool(const nlohmann::json& value) {
  if (!value.is_boolean()) return std::nullopt;
  return value.get<bool>();
}

}  // namespace

std::optional<Material> ParseMaterial(const nlohmann::json& value, std::string* error) {
  if (!value.is_object()) {
    if (error != nullptr) *error = "expected a material object such as { \"color\": \"#ffffff\" }";
    return std::nullopt;
  }
  // Checked before any field is read, so a misspelled key fails instead of silently leaving a
  // default in place.
  if (const auto unknown = TemplateFieldRules::FindUnknownKey(
          value, {"name", "color", "mainTexture", "mainTextureOffset", "mainTextureScale", "shader",
                  "renderQueue", "transparent"})) {
    return Fail(error, *unknown, "unknown material field");
  }
  Material material;
  bool transparent = false;
  // The && chain stops at the first field that fails, so `error` describes that one and later
  // fields are not read.
  const bool ok =
      Read(value, "name", ToString, "expected a string", material.name, error) &&
      Read(value, "color", TemplateValues::ToColor,
           "expected a color (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])", material.color, error) &&
      Read(value, "mainTexture", ToString, "expected a texture name", material.mainTexture, error) &&
      Read(value, "mainTextureOffset", TemplateValues::ToVec2, "expected [x, y]", material.mainTextureOffset,
           error) &&
      Read(value, "mainTextureScale", TemplateValues::ToVec2, "expected [x, y]", material.mainTextureScale,
           error) &&
      Read(value, "shader", ToString, "expected a shader name", material.shader, error) &&
      Read(value, "renderQueue", TemplateValues::ToInt, "expected an integer", material.renderQueue, error) &&
      Read(value, "transparent", ToBool, "expected true or false", transparent, error);
  if (!ok) return std::nullopt;
  // Presence decides here, not the value: both keys set the same queue number, so giving both is
  // refused even when they would agree. Alone, true gives queue 3000 and false 2000.
  if (value.contains("transparent")) {
    if (value.contains("renderQueue"))
      return Fail(error, "transparent", "give 'transparent' or 'renderQueue', not both");
    material.SetTransparent(transparent);
  }
  if (material.renderQueue < 0) return Fail(error, "renderQueue", "must not be negative");
  return material;
}

}  // namespace Engine
