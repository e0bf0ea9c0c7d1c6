#pragma once

#include <string_view>

#include "framework/localization/Language.h"

namespace Zavrin {

/// The languages the game is shown in, and the switch between them while it runs.
namespace DisplayLanguage {

/// The dictionary of the texts the forms show, one file per language
/// (Assets/GameMain/Localization/<Language>/Dictionaries/Forms.xml), loaded by the preload.
inline constexpr std::string_view FormsDictionary = "Forms";

/// ChineseSimplified, ChineseTraditional, English and Korean: each has its dictionaries.
bool IsSupported(Framework::Language language);
/// The resource variant of a display language ("en-us"); Simplified Chinese is the base, "zh-cn".
std::string_view VariantOf(Framework::Language language);
/// Where the menu's language button goes from `current`: Simplified Chinese from English,
/// English from any other.
Framework::Language Next(Framework::Language current);
/// Shows the game in `language` from now on: sets it and its resource variant, stores it in
/// the language setting (saved), parses the built-in dictionary again and starts loading the
/// forms' dictionary, whose load events carry `userData` (the forms are localized again when
/// it has loaded).
void Switch(Framework::Language language, void* userData);

}  // namespace DisplayLanguage

}  // namespace Zavrin
