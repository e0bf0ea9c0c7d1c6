/*
 * Builds asset paths by putting a fixed folder in front of a name and a fixed extension behind it.
 * Each public function passes its pieces to Join; dictionary and font paths also carry a language
 * folder, taken from the caller or from the localization manager. Names are neither checked nor
 * trimmed, so an empty one gives a path such as Assets/GameMain/Configs/.txt. Nothing here looks
 * whether the asset exists.
 */
#include "game/Base/AssetUtility.h"

#include <initializer_list>

#include "framework/localization/LocalizationManager.h"
#include "game/Base/GameEntry.h"

namespace Zavrin::AssetUtility {

namespace {

// Adds up the lengths first so that one reserve covers the appends: the config name "Main" gives
// 24 + 4 + 4 = 32 characters. The views are read only during the call, so pieces may point into
// temporaries.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string path;
  path.reserve(size);
  for (std::string_view part : parts) path.append(part);
  return path;
}

Framework::Language CurrentLanguage() { return GameEntry::Localization().GetLanguage(); }

}  // namespace

std::string GetConfigAsset(std::string_view assetName) {
  return Join({"Assets/GameMain/Configs/", assetName, ".txt"});
}

std::string GetDataTableAsset(std::string_view assetName) {
  return Join({"Assets/GameMain/DataTables/", assetName, ".txt"});
}

std::string GetDictionaryAsset(std::string_view assetName) {
  // Asks for the language at each call, so a path built before a language change keeps the old
  // folder.
  return GetDictionaryAsset(CurrentLanguage(), assetName);
}

std::string GetDictionaryAsset(Framework::Language language, std::string_view assetName) {
  return Join({"Assets/GameMain/Localization/", Framework::LanguageName(language), "/Dictionaries/",
               assetName, ".xml"});
}

std::string GetFontAsset(std::string_view fontName) { return GetFontAsset(CurrentLanguage(), fontName); }

std::string GetFontAsset(Framework::Language language, std::string_view fontName) {
  return Join(
      {"Assets/GameMain/Localization/", Framework::LanguageName(language), "/Fonts/", fontName, ".ttf"});
}

std::string GetSceneAsset(std::string_view assetName) {
  return Join({"Assets/GameMain/Scenes/", assetName, SceneExtension});
}

std::string GetMusicAsset(std::string_view assetName) {
  return Join({"Assets/GameMain/Music/", assetName, ".mp3"});
}

std::string GetSoundAsset(std::string_view assetName) {
  return Join({"Assets/GameMain/Sounds/", assetName, ".wav"});
}

std::string GetSoundAssetMp3(std::string_view assetName) {
  return Join({"Assets/GameMain/Sounds/", assetName, ".ogg"});
}

std::string GetEntityAsset(std::string_view assetName) {
  return Join({"Assets/GameMain/Entities/", assetName, TemplateExtension});
}

std::string GetUIFormAsset(std::string_view assetName) {
  return Join({"Assets/GameMain/UI/UIForms/", assetName, TemplateExtension});
}

std::string GetUISpriteAsset(std::string_view assetName) {
  return Join({"Assets/GameMain/UI/UISprites/", assetName, ".png"});
}

std::string GetUISoundAsset(std::string_view assetName) {
  return Join({"Assets/GameMain/UI/UISounds/", assetName, ".ogg"});
}

}  // namespace Zavrin::AssetUtility
