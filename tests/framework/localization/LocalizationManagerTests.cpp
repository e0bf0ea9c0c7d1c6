/*
 * Checks how the system language is derived from the locale variables, how languages map to names
 * and numbers, and how the manager stores and formats strings. The locale tests change the real
 * process environment, so each one does it through a scoped object that restores the old values.
 * The string tests use a log sink, because a refused string is reported by both a false result and
 * a warning.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"

namespace Framework {
namespace {

// Sets the three locale variables for one test and puts back what was there.
class LocaleEnvironment {
 public:
  // A null argument unsets the variable, while "" sets it to an empty value; the two are separate
  // cases in the table below.
  LocaleEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    Set("LC_ALL", lcAll, 0);
    Set("LC_MESSAGES", lcMessages, 1);
    Set("LANG", lang, 2);
  }
  ~LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      // An empty slot means the variable was not set before, so it is removed rather than set to
      // "".
      if (m_Saved[i]) {
        ::setenv(Names[i], m_Saved[i]->c_str(), 1);
      } else {
        ::unsetenv(Names[i]);
      }
    }
  }

 private:
  // The order must match the slot numbers passed in the constructor, because the destructor pairs
  // Names[i] with m_Saved[i].
  static constexpr const char* Names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void Set(const char* name, const char* value, int slot) {
    // The old value is copied into a string before the change, since the pointer from getenv may
    // become invalid once the variable is set again.
    if (const char* old = std::getenv(name)) m_Saved[slot] = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  std::optional<std::string> m_Saved[3];
};

struct LocaleCase {
  const char* name;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  Language expected;
};

class SystemLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguage, ComesFromTheFirstSetLocaleVariable) {
  const LocaleCase& c = GetParam();
  // Has to stay alive until both checks below have read the environment.
  LocaleEnvironment environment(c.lcAll, c.lcMessages, c.lang);
  EXPECT_EQ(SystemLanguageFromEnvironment(), c.expected) << LanguageName(SystemLanguageFromEnvironment());
  EXPECT_EQ(LocalizationManager().GetSystemLanguage(), c.expected);
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty value is passed over as if
// unset. Encoding and modifier do not matter, so "de_DE@euro" is German, while for zh the region
// decides between Simplified and Traditional. No locale at all, "C" and "POSIX" give English, but
// an unknown code such as "xx_YY" gives Unspecified.
INSTANTIATE_TEST_SUITE_P(
    Table, SystemLanguage,
    ::testing::Values(LocaleCase{"French", nullptr, nullptr, "fr_FR.UTF-8", Language::French},
                      LocaleCase{"Korean", nullptr, nullptr, "ko_KR", Language::Korean},
                      LocaleCase{"Simplified", nullptr, nullptr, "zh_CN.UTF-8", Language::ChineseSimplified},
                      LocaleCase{"Taiwan", nullptr, nullptr, "zh_TW.UTF-8", Language::ChineseTraditional},
                      LocaleCase{"HongKong", nullptr, nullptr, "zh_HK", Language::ChineseTraditional},
                      LocaleCase{"EnglishUk", nullptr, nullptr, "en_GB.UTF-8", Language::English},
                      LocaleCase{"German", nullptr, nullptr, "de_DE@euro", Language::German},
                      LocaleCase{"Unset", nullptr, nullptr, nullptr, Language::English},
                      LocaleCase{"C", nullptr, nullptr, "C", Language::English},
                      LocaleCase{"Posix", nullptr, nullptr, "POSIX", Language::English},
                      LocaleCase{"CUtf8", nullptr, nullptr, "C.UTF-8", Language::English},
                      LocaleCase{"UnknownCode", nullptr, nullptr, "xx_YY", Language::Unspecified},
                      LocaleCase{"LcAllFirst", "ko_KR.UTF-8", "fr_FR", "zh_CN", Language::Korean},
                      LocaleCase{"LcMessagesBeforeLang", nullptr, "fr_FR", "zh_CN", Language::French},
                      LocaleCase{"EmptyIsUnset", "", "", "zh_TW", Language::ChineseTraditional}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Language, NamesAndNumbersRoundTrip) {
  // The numbers are pinned, so inserting or reordering enum entries before these makes the test
  // fail.
  EXPECT_EQ(static_cast<int>(Language::ChineseSimplified), 8);
  EXPECT_EQ(static_cast<int>(Language::ChineseTraditional), 9);
  EXPECT_EQ(static_cast<int>(Language::English), 14);
  EXPECT_EQ(static_cast<int>(Language::Korean), 28);
  // Walks the values from 0 to Vietnamese; a language missing from either the name or the parse
  // side breaks the round trip.
  for (int i = 0; i <= static_cast<int>(Language::Vietnamese); ++i) {
    const auto language = static_cast<Language>(i);
    EXPECT_EQ(ParseLanguage(LanguageName(language)), language) << i;
  }
  // A number outside the enum falls back to the name of Unspecified instead of failing.
  EXPECT_EQ(LanguageName(static_cast<Language>(999)), "Unspecified");
  EXPECT_EQ(ParseLanguage("German"), Language::German);
  // Parsing is case-sensitive, and an unknown name gives no value rather than Unspecified.
  EXPECT_EQ(ParseLanguage("english"), std::nullopt);
  EXPECT_EQ(ParseLanguage(""), std::nullopt);
}

TEST(LocalizationManager, StringsAreAddedOnceAndFilledFromTemplates) {
  LocalizationManager localization;
  localization.SetLanguage(Language::ChineseSimplified);
  EXPECT_EQ(localization.GetLanguage(), Language::ChineseSimplified);
  TestLogSink log;
  EXPECT_TRUE(localization.AddRawString("Game.Over", "{0} 级，得分 {1}"));
  // The first text wins: a duplicate key is refused and does not overwrite, as the GetRawString
  // check below confirms.
  EXPECT_FALSE(localization.AddRawString("Game.Over", "other"));
  EXPECT_FALSE(localization.AddRawString("", "other"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Can not add raw string with key 'Game.Over' which may be invalid or duplicate."));
  // One warning for the duplicate key and one for the empty key.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_EQ(localization.GetRawString("Game.Over"), "{0} 级，得分 {1}");
  // The float is written without padding zeros, as "1.5".
  EXPECT_EQ(localization.GetString("Game.Over", 3, 1.5f), "3 级，得分 1.5");
  EXPECT_EQ(localization.GetString("Game.Over"), "{0} 级，得分 {1}") << "missing arguments stay as written";
  // A missing key gives a visible marker followed by the key, and the arguments are ignored.
  EXPECT_EQ(localization.GetString("Missing", 1), "<NoKey>Missing");
  EXPECT_EQ(localization.GetRawString("Missing"), "<NoKey>Missing");
  EXPECT_EQ(localization.Count(), 1u);
  EXPECT_TRUE(localization.RemoveRawString("Game.Over"));
  EXPECT_FALSE(localization.RemoveRawString("Game.Over"));
  EXPECT_FALSE(localization.HasRawString("Game.Over"));
}

}  // namespace
}  // namespace Framework
