/*
 * Checks that dictionary XML parsed through a LocalizationManager yields the strings of its
 * current language, and that a failed parse leaves the manager as it was. ParseXmlDictionary is
 * not called directly: it is handed to the manager as its parser, so counts, values, the error
 * text and the logged warning are all observed from the manager's side. A manager needs its
 * language and its parser set before ParseDictionary, which is why tests that make their own
 * manager repeat both calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/localization/LocalizationManager.h"
#include "framework/localization/XmlDictionaryParser.h"
#include "framework/log/Log.h"

namespace Framework {
namespace {

// Besides the two dictionaries it holds decoys that must add no string: a Note element with the
// right language but the wrong element name, and a Comment among the String elements. The Note
// repeats Game.Over, so reading it by mistake would clash with the real entry.
constexpr const char* TwoLanguages = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Dictionary Language="English">
    <String Key="Game.Over" Value="Game over" />
    <String Key="Game.Revive" Value="Revive" />
  </Dictionary>
  <!-- a note between the languages -->
  <Note Language="ChineseSimplified"><String Key="Game.Over" Value="ignored" /></Note>
  <Dictionary Language="ChineseSimplified">
    <String Key="Game.Over" Value="游戏结束" />
    <Comment Key="Game.Hint" Value="not a string" />
    <String Key="Game.Revive" Value="复活" />
    <String Key="Game.Empty" Value="" />
  </Dictionary>
</Dictionaries>)";

class XmlDictionary : public ::testing::Test {
 protected:
  XmlDictionary() { localization.SetDictionaryParser(&ParseXmlDictionary); }

  TestLogSink log;
  LocalizationManager localization;
};

TEST_F(XmlDictionary, ReadsOnlyTheStringsOfTheCurrentLanguage) {
  localization.SetLanguage(Language::ChineseSimplified);
  ASSERT_TRUE(localization.ParseDictionary(TwoLanguages));
  // Game.Over, Game.Revive and Game.Empty make three; taking in Game.Hint would make four.
  EXPECT_EQ(localization.Count(), 3u);
  EXPECT_EQ(localization.GetString("Game.Over"), "游戏结束");
  EXPECT_EQ(localization.GetString("Game.Revive"), "复活");
  // Presence is checked apart from the value, because an empty translation is a valid entry and
  // not a missing one.
  EXPECT_TRUE(localization.HasRawString("Game.Empty"));
  EXPECT_EQ(localization.GetString("Game.Empty"), "");
  EXPECT_FALSE(localization.HasRawString("Game.Hint"));
  EXPECT_TRUE(log.Lines().empty());

  LocalizationManager english;
  english.SetLanguage(Language::English);
  english.SetDictionaryParser(&ParseXmlDictionary);
  ASSERT_TRUE(english.ParseDictionary(TwoLanguages));
  EXPECT_EQ(english.GetString("Game.Over"), "Game over");
  EXPECT_EQ(english.Count(), 2u);

  LocalizationManager korean;
  korean.SetLanguage(Language::Korean);
  korean.SetDictionaryParser(&ParseXmlDictionary);
  EXPECT_TRUE(korean.ParseDictionary(TwoLanguages)) << "no dictionary of the language is no failure";
  EXPECT_EQ(korean.Count(), 0u);
}

TEST_F(XmlDictionary, AFailureAddsNothingAndSaysWhatFailed) {
  struct Case {
    const char* name;
    std::string text;
    std::string what;  // the reason inside the message, or the whole message for a bad key
  };
  // Puts a good 'Fine' entry ahead of the strings under test, so a parse that added entries as it
  // went would leave 'Fine' behind when a later one fails.
  const auto english = [](const std::string& strings) {
    return "<Dictionaries><Dictionary Language=\"English\"><String Key=\"Fine\" Value=\"ok\"/>" + strings +
           "</Dictionary></Dictionaries>";
  };
  const Case cases[] = {
      {"Malformed", "<Dictionaries><Dictionary Language=\"English\">", "Start-end tags mismatch at offset"},
      {"NoRoot", "<Strings/>", "no 'Dictionaries' element"},
      {"NoLanguage", "<Dictionaries><Dictionary><String Key=\"a\" Value=\"b\"/></Dictionary></Dictionaries>",
       "a 'Dictionary' element has no 'Language' attribute"},
      {"NoKey", english("<String Value=\"b\"/>"), "a 'String' element has no 'Key' attribute"},
      {"NoValue", english("<String Key=\"b\"/>"), "a 'String' element has no 'Value' attribute"},
      {"EmptyKey", english("<String Key=\"\" Value=\"b\"/>"),
       "Can not add raw string with key '' which may be invalid or duplicate."},
      {"KeyTwiceInTheText", english("<String Key=\"Fine\" Value=\"again\"/>"),
       "Can not add raw string with key 'Fine' which may be invalid or duplicate."},
      {"KeyAlreadyPresent", english("<String Key=\"Known\" Value=\"b\"/>"),
       "Can not add raw string with key 'Known' which may be invalid or duplicate."},
      {"NestedTooDeep", english([] {
         // The 600 opening and 600 closing tags balance, so the text is well formed and only its
         // depth, beyond the 512 levels allowed, can fail it.
         std::string deep;
         for (int i = 0; i < 600; ++i) deep += "<a>";
         for (int i = 0; i < 600; ++i) deep += "</a>";
         return deep;
       }()),
       "elements nested deeper than 512 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalizationManager target;
    target.SetLanguage(Language::English);
    target.SetDictionaryParser(&ParseXmlDictionary);
    // Gives the KeyAlreadyPresent case a key to collide with, and the other cases an earlier
    // string that must survive the failure.
    target.AddRawString("Known", "before");
    log.Clear();
    std::string error;
    EXPECT_FALSE(target.ParseDictionary(c.text, &error));
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
    // A rejected key is reported by its bare message, while the other failures come wrapped with
    // the dictionary text in front of the reason.
    if (c.what.starts_with("Can not add")) {
      EXPECT_EQ(error, c.what);
    } else {
      EXPECT_TRUE(error.starts_with("Can not parse dictionary '" + c.text + "' with exception '")) << error;
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].message, error);
    EXPECT_EQ(target.Count(), 1u) << "nothing of the text was added";
    EXPECT_EQ(target.GetString("Known"), "before");
  }
}

}  // namespace
}  // namespace Framework
