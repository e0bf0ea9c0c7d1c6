/*
 * Turns a JSON list of phone models into a lookup from model name to starting graphics quality.
 * Parse replaces the table as a whole and the lookups scan it in file order, so an empty table
 * gives Fastest for every device. The lookup without arguments goes through GameEntry's world to
 * learn the model.
 */
#include "game/Base/DeviceModelConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/World.h"
#include "game/Base/GameEntry.h"

namespace Zavrin {

bool DeviceModelConfig::Parse(std::string_view text, std::string* error) {
  m_DeviceModels.clear();
  auto fail = [error](std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return false;
  };
  if (std::optional<std::string> tooDeep = Engine::JsonNesting::TooDeep(text)) return fail(*tooDeep);
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) return fail("malformed JSON");
  if (!root.is_object() || !root.contains("DeviceModels") || !root["DeviceModels"].is_array()) {
    return fail("expected an object with a \"DeviceModels\" list");
  }
  // Rows gather here and reach the member only once all have passed, so a bad third row does not
  // leave the first two behind.
  std::vector<DeviceModel> models;
  for (const nlohmann::json& row : root["DeviceModels"]) {
    if (!row.is_object()) return fail("every device model must be an object");
    // A missing or non-string name reads as empty instead of failing the table.
    auto text = [&row](const char* key) {
      auto it = row.find(key);
      return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto quality = row.find("QualityLevel");
    if (quality == row.end() || !quality->is_number_integer()) {
      return fail("device model '" + text("ModelName") + "' has no integer \"QualityLevel\"");
    }
    // Range-checked before the cast: 3 gives Good, while 6 and -1 give Fastest.
    const auto level = quality->get<std::int64_t>();
    // An undefined number reads as the first level, like every stored enumeration.
    const auto type =
        level >= 0 && level <= 5 ? static_cast<QualityLevelType>(level) : QualityLevelType::Fastest;
    models.emplace_back(text("DeviceName"), text("ModelName"), type);
  }
  m_DeviceModels = std::move(models);
  return true;
}

QualityLevelType DeviceModelConfig::GetDefaultQualityLevel(std::string_view deviceModel) const {
  for (const DeviceModel& model : m_DeviceModels) {
    if (model.ModelName() == deviceModel) return model.QualityLevel();
  }
  return QualityLevelType::Fastest;
}

QualityLevelType DeviceModelConfig::GetDefaultQualityLevel() const {
  return GetDefaultQualityLevel(GameEntry::World().GetApplication().GetDeviceModel());
}

}  // namespace Zavrin
