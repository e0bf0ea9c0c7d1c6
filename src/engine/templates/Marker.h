#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace Engine {

/// Free-form game data placed on an object by a template or scene:
///   { "type": "Marker", "name": "BornPoint", "group": 2, "radius": 4.5 }
/// The game finds markers by name (World::FindComponents<Marker>) and reads their values.
class Marker final : public Component {
 public:
  Marker(std::string name, nlohmann::json values);
  std::string_view TypeName() const override { return "Marker"; }

  const std::string& GetName() const { return m_Name; }
  /// Every key of the entry except "type" and "name".
  const nlohmann::json& GetValues() const { return m_Values; }
  bool Has(std::string_view key) const;
  /// The value converted, or `fallback` when absent or of another type.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;

 private:
  const nlohmann::json* Find(std::string_view key) const;

  std::string m_Name;
  nlohmann::json m_Values;
};

}  // namespace Engine
