/*
 * Stores each configuration entry converted up front, so the getters only look up a name and pick
 * one of its forms. Loaded files arrive through the same AddConfig as single entries: the loader
 * hands the text to ParseConfigText, which adds to this manager. All getters go through Find,
 * which decides whether a missing name is logged.
 */
#include "framework/config/ConfigManager.h"

#include "framework/config/ConfigText.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/datatable/DataTableText.h"
#include "framework/log/Log.h"

namespace Framework {

bool ConfigManager::AddConfig(std::string_view name, std::string_view value) {
  if (!CanAddConfig(name)) return false;
  Value v;
  // The results of the three conversions are ignored because a value need not fit every form;
  // plain text such as "abc" is still a valid entry.
  DataTableText::ParseBool(value, v.boolValue);
  DataTableText::ParseInt(value, v.intValue);
  DataTableText::ParseFloat(value, v.floatValue);
  v.text = std::string(value);
  m_Values.emplace(std::string(name), std::move(v));
  return true;
}

void ConfigManager::LoadConfig(std::string_view configAssetName, void* userData) {
  static constexpr TextAssetLoader::FailureTexts Texts{
      "Load config failure, asset name '{0}', status '{1}', error message '{2}'.",
      "Config asset '{0}' is invalid."};
  // The parse callback holds `this` until the file has arrived, which is why m_Loader is the last
  // member: it is destroyed first, while m_Values still exists.
  m_Loader.Load<LoadConfigSuccessEventArgs, LoadConfigFailureEventArgs>(
      this, configAssetName, userData, Texts,
      [this](const std::string& text, std::string* error) { return ParseConfigText(text, *this, error); },
      [](auto&) {});
}

bool ConfigManager::RemoveConfig(std::string_view name) {
  auto it = m_Values.find(name);
  if (it == m_Values.end()) return false;
  m_Values.erase(it);
  return true;
}

const ConfigManager::Value* ConfigManager::Find(std::string_view name, bool required) const {
  auto it = m_Values.find(name);
  // Points into the map node, so it holds until that entry is removed; adding other names does not
  // move it.
  if (it != m_Values.end()) return &it->second;
  if (required) Log::Error("Config name '{0}' is not exist.", name);
  return nullptr;
}

bool ConfigManager::GetBool(std::string_view name) const {
  const Value* v = Find(name, true);
  return v != nullptr && v->boolValue;
}
bool ConfigManager::GetBool(std::string_view name, bool defaultValue) const {
  const Value* v = Find(name, false);
  return v != nullptr ? v->boolValue : defaultValue;
}
int ConfigManager::GetInt(std::string_view name) const {
  const Value* v = Find(name, true);
  return v != nullptr ? v->intValue : 0;
}
// The default stands in for a missing name only. An entry "abc" read with default 5 gives 0, the
// result of its failed conversion.
int ConfigManager::GetInt(std::string_view name, int defaultValue) const {
  const Value* v = Find(name, false);
  return v != nullptr ? v->intValue : defaultValue;
}
float ConfigManager::GetFloat(std::string_view name) const {
  const Value* v = Find(name, true);
  return v != nullptr ? v->floatValue : 0.0f;
}
float ConfigManager::GetFloat(std::string_view name, float defaultValue) const {
  const Value* v = Find(name, false);
  return v != nullptr ? v->floatValue : defaultValue;
}
// Returns a copy, so the string outlives a later RemoveConfig.
std::string ConfigManager::GetString(std::string_view name) const {
  const Value* v = Find(name, true);
  return v != nullptr ? v->text : std::string();
}
std::string ConfigManager::GetString(std::string_view name, std::string_view defaultValue) const {
  const Value* v = Find(name, false);
  return v != nullptr ? v->text : std::string(defaultValue);
}

}  // namespace Framework
