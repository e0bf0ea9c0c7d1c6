/*
 * Checks that component factories can apply on top of a FieldReader: known keys, number ranges,
 * lists of four numbers and named choices. Those that return bool report a problem through
 * fields.Error and give false, so a factory can simply stop. Their out parameters are written on
 * success and on failure alike, and no state is kept between calls.
 */
#include "engine/templates/TemplateFieldRules.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/templates/ComponentRegistry.h"

namespace Engine::TemplateFieldRules {

namespace {

// Stream formatting keeps messages short: 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string Number(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

bool Contains(std::initializer_list<std::string_view> list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

std::string Join(std::initializer_list<std::string_view> names) {
  std::string joined;
  for (std::string_view name : names) {
    if (!joined.empty()) joined += ", ";
    joined += "'" + std::string(name) + "'";
  }
  return joined;
}

}  // namespace

bool CheckKnown(const FieldReader& fields, std::initializer_list<std::string_view> known) {
  const nlohmann::json& entry = fields.Entry();
  if (!entry.is_object()) return true;
  for (const auto& item : entry.items()) {
    const std::string& key = item.key();
    // "type" and "enabled" are accepted in every entry, so callers can leave them out of known.
    if (key == "type" || key == "enabled" || Contains(known, key)) continue;
    fields.Error("unknown field '" + key + "'");
    return false;
  }
  return true;
}

void ApplyEnabled(Component& component, const FieldReader& fields) {
  // The current state is the fallback, so an entry without "enabled" leaves the component as it
  // was.
  component.SetEnabled(fields.Bool("enabled", component.IsEnabled()));
}

std::optional<std::string> FindUnknownKey(const nlohmann::json& object,
                                          std::initializer_list<std::string_view> known) {
  if (!object.is_object()) return std::nullopt;
  for (const auto& item : object.items()) {
    if (!Contains(known, item.key())) return item.key();
  }
  return std::nullopt;
}

bool ReadFloat(const FieldReader& fields, std::string_view key, float fallback, float min, float max,
               float& out) {
  // The fallback is range-checked too. A field of the wrong shape is reported by Float itself, and
  // this can still return true on the fallback.
  out = fields.Float(key, fallback);
  if (out >= min && out <= max) return true;
  // Template numbers never exceed the float range, so its ends mean "no bound".
  constexpr float Largest = std::numeric_limits<float>::max();
  // With min 0 and max 1 this becomes "between 0 and 1"; with no lower bound and max 10, "at most
  // 10"; with no upper bound and min 0, "at least 0".
  std::string range = "at least " + Number(min);
  if (max < Largest) {
    range = min > -Largest ? "between " + Number(min) + " and " + Number(max) : "at most " + Number(max);
  }
  fields.Error("field '" + std::string(key) + "' must be " + range + ", got " + Number(out));
  return false;
}

bool ReadInt(const FieldReader& fields, std::string_view key, int fallback, int min, int max, int& out) {
  out = fields.Int(key, fallback);
  if (out >= min && out <= max) return true;
  fields.Error("field '" + std::string(key) + "' must be between " + std::to_string(min) + " and " +
               std::to_string(max) + ", got " + std::to_string(out));
  return false;
}

bool ReadVec4(const FieldReader& fields, std::string_view key, const Vec4& fallback, Vec4& out) {
  out = fallback;
  if (!fields.Has(key)) return true;
  const nlohmann::json& raw = fields.Raw(key);
  // The length check picks the message: [1, 2, 3] gets the one below, while four items with a
  // non-number among them are reported first by FloatList, and the builder keeps the first.
  const std::vector<float> values =
      raw.is_array() && raw.size() == 4 ? fields.FloatList(key) : std::vector<float>{};
  if (values.size() != 4) {
    fields.Error("field '" + std::string(key) + "': expected [x, y, width, height]");
    return false;
  }
  out = Vec4{values[0], values[1], values[2], values[3]};
  return true;
}

// The out value is the position in names, so names must follow the enum's numeric order from 0:
// with "Box", "Sphere" the text "Sphere" gives 1. Matching is exact and case-sensitive.
bool ReadEnum(const FieldReader& fields, std::string_view key, std::initializer_list<std::string_view> names,
              int fallback, int& out) {
  out = fallback;
  if (!fields.Has(key)) return true;
  const nlohmann::json& raw = fields.Raw(key);
  if (raw.is_string()) {
    const auto it = std::find(names.begin(), names.end(), raw.get_ref<const std::string&>());
    if (it != names.end()) {
      out = static_cast<int>(it - names.begin());
      return true;
    }
  }
  fields.Error("field '" + std::string(key) + "': expected one of " + Join(names) + ", got " + raw.dump());
  return false;
}

}  // namespace Engine::TemplateFieldRules
