/*
 * Keeps the dictionary as a map from key to template and fills it through a parser the game
 * supplies. A file load ends in the same ParseDictionary as a text at hand, and the parser calls
 * back into AddRawString on this object. A parser therefore has to be set before any text is
 * parsed.
 */
#include "framework/localization/LocalizationManager.h"

#include "framework/localization/LoadDictionaryFailureEventArgs.h"
#include "framework/localization/LoadDictionarySuccessEventArgs.h"
#include "framework/log/Log.h"

namespace Framework {

// m_SystemLanguage copies m_Language, which relies on m_Language being declared first.
LocalizationManager::LocalizationManager()
    : m_Language(SystemLanguageFromEnvironment()), m_SystemLanguage(m_Language) {}

// A present key keeps its old value; replacing it takes RemoveRawString first.
bool LocalizationManager::AddRawString(std::string_view key, std::string_view value) {
  if (!CanAddRawString(key)) {
    Log::Warning("{0}", RefusedKeyMessage(key));
    return false;
  }
  m_Strings.emplace(std::string(key), std::string(value));
  return true;
}

std::string LocalizationManager::RefusedKeyMessage(std::string_view key) {
  return Text::Format("Can not add raw string with key '{0}' which may be invalid or duplicate.", key);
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

bool LocalizationManager::ParseDictionary(std::string_view text, std::string* error) {
  if (!m_Parser) {
    Log::Error("No dictionary parser is set.");
    if (error != nullptr) *error = "No dictionary parser is set.";
    return false;
  }
  // The parser gets a real string even when the caller passed no error pointer, so it can write
  // its reason unconditionally. A reason left by a successful parse is dropped.
  std::string reason;
  const bool ok = m_Parser(text, *this, &reason);
  if (!ok && error != nullptr) *error = std::move(reason);
  return ok;
}

void LocalizationManager::LoadDictionary(std::string_view dictionaryAssetName, void* userData) {
  static constexpr TextAssetLoader::FailureTexts Texts{
      "Load dictionary failure, asset name '{0}', status '{1}', error message '{2}'.",
      "Dictionary asset '{0}' is invalid."};
  // The callback runs on a later frame, when the caller's view may be gone, so it holds its own
  // copy of the asset name.
  m_Loader.Load<LoadDictionarySuccessEventArgs, LoadDictionaryFailureEventArgs>(
      this, dictionaryAssetName, userData, Texts,
      [this, asset = std::string(dictionaryAssetName)](const std::string& text, std::string* error) {
        if (ParseDictionary(text, error)) return true;
        if (error->empty()) *error = Text::Format("Can not parse dictionary '{0}'.", asset);
        return false;
      },
      [](auto&) {});
}

std::string LocalizationManager::MissingKey(std::string_view key) {
  return std::string("<NoKey>").append(key);
}

}  // namespace Framework
