/*
 * Maps languages to and from their names and picks one for a POSIX locale, all through one
 * constant table whose row index is the enumeration's number. The system language comes from
 * passing the first usable environment variable to the locale lookup. Nothing here keeps mutable
 * state, and returned names point to string literals, so they stay valid for the whole run.
 */
#include "framework/localization/Language.h"

#include <array>
#include <cstdlib>
#include <string>

namespace Framework {

namespace {

struct LanguageInfo {
  std::string_view name;
  std::string_view code;  // ISO 639-1, as in locale names
};

// Indexed by the enumeration's number.
constexpr std::array<LanguageInfo, 46> Languages = {{
    {"Unspecified", ""},
    {"Afrikaans", "af"},
    {"Albanian", "sq"},
    {"Arabic", "ar"},
    {"Basque", "eu"},
    {"Belarusian", "be"},
    {"Bulgarian", "bg"},
    {"Catalan", "ca"},
    {"ChineseSimplified", ""},
    {"ChineseTraditional", ""},
    {"Croatian", "hr"},
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"English", "en"},
    {"Estonian", "et"},
    {"Faroese", "fo"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"Georgian", "ka"},
    {"German", "de"},
    {"Greek", "el"},
    {"Hebrew", "he"},
    {"Hungarian", "hu"},
    {"Icelandic", "is"},
    {"Indonesian", "id"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Latvian", "lv"},
    {"Lithuanian", "lt"},
    {"Norwegian", "nb"},
    {"Persian", "fa"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"Serbian", "sr"},
    {"Slovak", "sk"},
    {"Slovenian", "sl"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},
}};
// A row out of place before Korean shifts at least one of these names; the size check ties the 46
// rows to Vietnamese being 45.
static_assert(Languages[static_cast<int>(Language::ChineseSimplified)].name == "ChineseSimplified");
static_assert(Languages[static_cast<int>(Language::English)].name == "English");
static_assert(Languages[static_cast<int>(Language::Korean)].name == "Korean");
static_assert(Languages.size() == static_cast<std::size_t>(Language::Vietnamese) + 1);

// Converts ASCII letters only, so the result does not depend on the C locale.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

}  // namespace

std::string_view LanguageName(Language language) {
  // A negative number turns into a huge index here, so -1 and 46 both end up at row 0.
  const auto index = static_cast<std::size_t>(language);
  return index < Languages.size() ? Languages[index].name : Languages[0].name;
}

// "Unspecified" is itself a row, so it parses to that value and not to nullopt.
std::optional<Language> ParseLanguage(std::string_view name) {
  for (std::size_t i = 0; i < Languages.size(); ++i) {
    if (Languages[i].name == name) return static_cast<Language>(i);
  }
  return std::nullopt;
}

Language LanguageFromLocale(std::string_view locale) {
  // Encoding and modifier go first: "zh_TW.UTF-8" becomes "zh_TW", which then splits into code
  // "zh" and region "tw".
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return Language::English;
  const std::size_t underscore = locale.find_first_of("_-");
  const std::string code = Lower(locale.substr(0, underscore));
  const std::string region =
      underscore == std::string_view::npos ? std::string() : Lower(locale.substr(underscore + 1));
  // One code covers two languages, so the region has to decide before the table is searched; plain
  // "zh" gives ChineseSimplified.
  if (code == "zh") {
    const bool traditional = region == "tw" || region == "hk" || region == "mo" || region == "hant";
    return traditional ? Language::ChineseTraditional : Language::ChineseSimplified;
  }
  // The table lists Norwegian under "nb" alone, so the other two codes are mapped by hand.
  if (code == "nn" || code == "no") return Language::Norwegian;
  for (std::size_t i = 0; i < Languages.size(); ++i) {
    if (!Languages[i].code.empty() && Languages[i].code == code) return static_cast<Language>(i);
  }
  return Language::Unspecified;
}

Language SystemLanguageFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable settles it: if its language is not in the table the result is
    // Unspecified, and later variables are not tried.
    if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
  }
  return Language::English;
}

}  // namespace Framework
