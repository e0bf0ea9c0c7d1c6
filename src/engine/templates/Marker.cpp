/*
 * Reads typed values out of a marker's JSON, falling back when a key is absent or does not
 * convert. The getters all go through Find.
 */
#include "engine/templates/Marker.h"

#include <utility>

#include "engine/templates/TemplateValues.h"

namespace Engine {

Marker::Marker(std::string name, nlohmann::json values)
    : m_Name(std::move(name)), m_Values(std::move(values)) {}

// Values that are not a JSON object act as if they had no keys.
const nlohmann::json* Marker::Find(std::string_view key) const {
  if (!m_Values.is_object()) return nullptr;
  const auto it = m_Values.find(key);
  // A key holding null is still found, so Has is true while GetString returns its fallback.
  return it == m_Values.end() ? nullptr : &*it;
}

bool Marker::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string Marker::GetString(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* value = Find(key);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

float Marker::GetFloat(std::string_view key, float fallback) const {
  const nlohmann::json* value = Find(key);
  // Two cases end in the fallback: no such key, or a failed conversion.
  return value == nullptr ? fallback : TemplateValues::ToFloat(*value).value_or(fallback);
}

int Marker::GetInt(std::string_view key, int fallback) const {
  const nlohmann::json* value = Find(key);
  return value == nullptr ? fallback : TemplateValues::ToInt(*value).value_or(fallback);
}

bool Marker::GetBool(std::string_view key, bool fallback) const {
  const nlohmann::json* value = Find(key);
  return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

}  // namespace Engine
