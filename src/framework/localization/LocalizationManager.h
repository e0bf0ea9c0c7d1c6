#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "framework/base/Module.h"
#include "framework/localization/Language.h"
#include "framework/log/Text.h"
#include "framework/resource/TextAssetLoader.h"

namespace Framework {

/// The display language and the dictionary of the current language (key -> text template).
/// Both languages start as the system's (SystemLanguageFromEnvironment); the launch sets the
/// display language from the settings.
///
/// The dictionary format belongs to the game: it sets a parser, which adds the strings of the
/// current language (AddRawString). ParseDictionary runs it on a text at hand, LoadDictionary
/// on a dictionary file.
class LocalizationManager : public Module {
 public:
  /// Adds the strings of `text` for the current language; false with the reason in `error`
  /// (its own warnings are the parser's to log).
  using DictionaryParser =
      std::function<bool(std::string_view text, LocalizationManager& localization, std::string* error)>;

  LocalizationManager();

  int Priority() const override { return ModulePriority::Passive; }
  std::string_view Name() const override { return "Localization"; }

  Language GetLanguage() const { return m_Language; }
  void SetLanguage(Language language) { m_Language = language; }
  /// The phone's (here: the locale's) language; settable for tests and the desktop options.
  Language GetSystemLanguage() const { return m_SystemLanguage; }
  void SetSystemLanguage(Language language) { m_SystemLanguage = language; }

  /// False with the warning "Can not add raw string with key '<key>' which may be invalid or
  /// duplicate." when the key is empty or present (a dictionary parse stops there).
  bool AddRawString(std::string_view key, std::string_view value);
  /// Whether AddRawString would take the key, for parsers that check a whole text first.
  bool CanAddRawString(std::string_view key) const { return !key.empty() && !HasRawString(key); }
  /// The warning AddRawString gives for a key it refuses.
  static std::string RefusedKeyMessage(std::string_view key);
  bool HasRawString(std::string_view key) const { return m_Strings.find(key) != m_Strings.end(); }
  /// The template as added; "<NoKey>" followed by the key when absent.
  std::string GetRawString(std::string_view key) const;
  /// The template with "{0}", "{1}" ... filled (Text::Format rules); "<NoKey>key" when absent.
  template <class... Args>
  std::string GetString(std::string_view key, const Args&... args) const {
    auto it = m_Strings.find(key);
    if (it == m_Strings.end()) return MissingKey(key);
    return Text::Format(it->second, args...);
  }
  bool RemoveRawString(std::string_view key);

  void SetDictionaryParser(DictionaryParser parser) { m_Parser = std::move(parser); }
  /// The parser's verdict on `text`; false with "No dictionary parser is set." (an error in the
  /// log and in `error`) when there is none.
  bool ParseDictionary(std::string_view text, std::string* error = nullptr);
  /// Where LoadDictionary reads its files and sends its outcomes; both must outlive the manager.
  void SetLoader(ResourceManager& resources, EventPool& events) { m_Loader.Bind(resources, events); }
  /// Reads the dictionary file `dictionaryAssetName` and parses it on a later frame; then fires
  /// (queued) LoadDictionarySuccessEventArgs, or LoadDictionaryFailureEventArgs with the
  /// parser's reason ("Can not parse dictionary '<asset>'." when it gave none), "Dictionary
  /// asset '<asset>' is invalid." for a file that is not a text, or "Load dictionary failure,
  /// asset name '<asset>', status '<status>', error message '<reason>'." for one that could not
  /// be read.
  void LoadDictionary(std::string_view dictionaryAssetName, void* userData = nullptr);
  void RemoveAllRawStrings() { m_Strings.clear(); }
  std::size_t Count() const { return m_Strings.size(); }

 private:
  static std::string MissingKey(std::string_view key);

  Language m_Language;
  Language m_SystemLanguage;
  std::map<std::string, std::string, std::less<>> m_Strings;
  DictionaryParser m_Parser;
  TextAssetLoader m_Loader;  // last: pending loads are dropped before the strings go
};

}  // namespace Framework
