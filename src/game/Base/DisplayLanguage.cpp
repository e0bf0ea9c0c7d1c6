/*
 * Maps display languages to resource variants and changes the language of the running game. Switch
 * relies on its order: the language is set first because the dictionaries are then read for the
 * current one, and the forms' texts arrive later through load events.
 */
#include "game/Base/DisplayLanguage.h"

#include "framework/base/BaseComponent.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/BuiltinDataComponent.h"
#include "game/Base/GameEntry.h"
#include "game/Base/LocalizationExtension.h"
#include "game/Base/SettingKeys.h"

namespace Zavrin::DisplayLanguage {

using Framework::Language;

bool IsSupported(Language language) {
  return language == Language::ChineseSimplified || language == Language::ChineseTraditional ||
         language == Language::English || language == Language::Korean;
}

std::string_view VariantOf(Language language) {
  switch (language) {
    case Language::ChineseTraditional: return "zh-tw";
    case Language::Korean: return "ko-kr";
    case Language::English: return "en-us";
    // Unsupported languages land here too, so the result does not tell whether a language is
    // supported.
    default: return "zh-cn";
  }
}

Language Next(Language current) {
  return current == Language::English ? Language::ChineseSimplified : Language::English;
}

void Switch(Language language, void* userData) {
  Framework::LocalizationManager& localization = GameEntry::Localization();
  localization.SetLanguage(language);
  if (!GameEntry::Base().EditorResourceMode()) GameEntry::Resource().SetCurrentVariant(VariantOf(language));
  Framework::SettingManager& settings = GameEntry::Setting();
  settings.SetString(SettingKeys::Language, Framework::LanguageName(language));
  settings.Save();
  // Must come before both dictionary loads, or it would also drop the new language's texts.
  localization.RemoveAllRawStrings();
  GameEntry::BuiltinData().InitDefaultDictionary();
  LocalizationExtension::LoadDictionary(localization, FormsDictionary, userData);
}

}  // namespace Zavrin::DisplayLanguage
