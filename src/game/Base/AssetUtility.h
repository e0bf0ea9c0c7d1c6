#pragma once

#include <string>
#include <string_view>

#include "framework/localization/Language.h"

namespace Zavrin {

/// Where every asset lives: each operation turns a name into the path the resource manager
/// reads ("Entity" -> "Assets/GameMain/DataTables/Entity.txt"). Pure functions of the name and,
/// for dictionaries and fonts, the language.
namespace AssetUtility {

/// The engine's file extensions of a scene and of an object template.
inline constexpr std::string_view SceneExtension = ".scene";
inline constexpr std::string_view TemplateExtension = ".template";

std::string GetConfigAsset(std::string_view assetName);
std::string GetDataTableAsset(std::string_view assetName);
/// In the folder of the current display language (GameEntry::Localization()).
std::string GetDictionaryAsset(std::string_view assetName);
std::string GetDictionaryAsset(Framework::Language language, std::string_view assetName);
/// In the folder of the current display language (GameEntry::Localization()).
std::string GetFontAsset(std::string_view fontName);
std::string GetFontAsset(Framework::Language language, std::string_view fontName);
std::string GetSceneAsset(std::string_view assetName);
std::string GetMusicAsset(std::string_view assetName);
/// A wave file.
std::string GetSoundAsset(std::string_view assetName);
/// The compressed form of a world sound: an Ogg file, whatever the name says.
std::string GetSoundAssetMp3(std::string_view assetName);
std::string GetEntityAsset(std::string_view assetName);
std::string GetUIFormAsset(std::string_view assetName);
std::string GetUISpriteAsset(std::string_view assetName);
std::string GetUISoundAsset(std::string_view assetName);

}  // namespace AssetUtility

}  // namespace Zavrin
