#pragma once

#include <optional>
#include <string_view>

namespace Framework {

/// Display languages. The numbers are fixed: they travel to the phone's native layer
/// (ChineseSimplified 8, ChineseTraditional 9, English 14, Korean 28) and into settings by name.
enum class Language {
  Unspecified = 0,
  Afrikaans,
  Albanian,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  ChineseSimplified,  // 8
  ChineseTraditional,
  Croatian,
  Czech,
  Danish,
  Dutch,
  English,  // 14
  Estonian,
  Faroese,
  Finnish,
  French,
  Georgian,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,  // 28
  Latvian,
  Lithuanian,
  Norwegian,
  Persian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  Serbian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

/// The enumerator's name ("ChineseSimplified"); "Unspecified" for a number outside the list.
std::string_view LanguageName(Language language);
/// The language named exactly so (case matters, as in the stored settings); nullopt otherwise.
std::optional<Language> ParseLanguage(std::string_view name);

/// The language of a POSIX locale name ("fr_FR.UTF-8", "zh_TW", "ko_KR@euro"): empty, "C" and
/// "POSIX" are English; zh_TW, zh_HK and zh_MO are ChineseTraditional, other zh
/// ChineseSimplified; a language code not in the list is Unspecified.
Language LanguageFromLocale(std::string_view locale);
/// LanguageFromLocale of the first of LC_ALL, LC_MESSAGES, LANG that is set and not empty.
Language SystemLanguageFromEnvironment();

}  // namespace Framework
