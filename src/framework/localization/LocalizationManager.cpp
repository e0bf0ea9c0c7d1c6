#include "framework/localization/LocalizationManager.h"

#include "framework/log/Log.h"

namespace Framework {

LocalizationManager::LocalizationManager()
    : m_Language(SystemLanguageFromEnvironment()), m_SystemLanguage(m_Language) {}

bool LocalizationManager::AddRawString(std::string_view key, std::string_view value) {
  if (key.empty() || HasRawString(key)) {
    Log::Warning("Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
    return false;
  }
  m_Strings.emplace(std::string(key), std::string(value));
  return true;
}

std::string LocalizationManager::GetRawString(std::string_view key) const {
  auto it = m_Strings.find(key);
  return it == m_Strings.end() ? MissingKey(key) : it->second;
}

bool LocalizationManager::RemoveRawString(std::string_view key) {
  auto it = m_Strings.find(key);
  if (it == m_Strings.end()) return false;
  m_Strings.erase(it);
  return true;
}

std::string LocalizationManager::MissingKey(std::string_view key) {
  return std::string("<NoKey>").append(key);
}

}  // namespace Framework
