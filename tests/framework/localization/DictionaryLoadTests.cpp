/*
 * Checks the way from a dictionary text or asset to strings in the localization manager. The
 * parser is a plug-in: the manager hands it the text, and it adds strings back through
 * AddRawString or returns false with an optional reason. Loading by path goes through the scratch
 * assets, whose Frame call lets pending loads finish, and ends in a success or failure event that
 * the recorder collects.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/datatable/DataTableText.h"
#include "framework/localization/LoadDictionaryFailureEventArgs.h"
#include "framework/localization/LoadDictionarySuccessEventArgs.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "framework/resource/ScratchAssets.h"

namespace Framework {
namespace {

using Outcomes = Testing::LoadOutcomeRecorder<LoadDictionarySuccessEventArgs, LoadDictionaryFailureEventArgs>;

// A stand-in for the game's format: "key=value" lines; a line without "=" is refused, and
// "?" alone fails without a reason.
bool ParseKeyValues(std::string_view text, LocalizationManager& localization, std::string* error) {
  return DataTableText::ForEachLine(text, [&](std::string_view line, int lineNumber) {
    if (line == "?") return false;
    // Splits at the first '=' only, so "a=b=c" gives key "a" and value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      *error = "line " + std::to_string(lineNumber) + " has no '='";
      return false;
    }
    // A key the manager refuses, such as a duplicate, fails the parse just like a malformed line.
    return localization.AddRawString(line.substr(0, equals), line.substr(equals + 1));
  });
}

TEST(DictionaryParse, RunsTheGamesParserOrSaysThereIsNone) {
  LocalizationManager localization;
  std::string error;
  {
    // The sink lives only in this block, where an error is expected in the log.
    TestLogSink log;
    EXPECT_FALSE(localization.ParseDictionary("a=b", &error));
    EXPECT_EQ(error, "No dictionary parser is set.");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No dictionary parser is set."));
  }
  localization.SetDictionaryParser(&ParseKeyValues);
  EXPECT_TRUE(localization.ParseDictionary("Menu.Start=开始\nMenu.Quit=退出"));
  EXPECT_EQ(localization.GetString("Menu.Start"), "开始");
  EXPECT_FALSE(localization.ParseDictionary("x", &error));
  EXPECT_EQ(error, "line 1 has no '='");
}

class DictionaryLoad : public ::testing::Test {
 protected:
  DictionaryLoad() {
    localization.SetDictionaryParser(&ParseKeyValues);
    // Loading needs both the resources and the event pool, since the result is reported as an
    // event. The parser must be set as well before a load can succeed.
    localization.SetLoader(assets.resources, assets.events);
  }

  Testing::ScratchAssets assets;
  LocalizationManager localization;
  Outcomes outcomes{assets.events};
  int marker = 0;
};

TEST_F(DictionaryLoad, StringsArriveOnALaterFrameWithTheUserData) {
  assets.Write("GameMain/Localization/English/Dictionaries/Default.xml", "Menu.Start=Start\n");
  localization.LoadDictionary("Assets/GameMain/Localization/English/Dictionaries/Default.xml", &marker);
  // LoadDictionary only starts the load; the string must not be there until a frame has passed.
  EXPECT_FALSE(localization.HasRawString("Menu.Start"));
  assets.Frame();
  ASSERT_EQ(outcomes.outcomes.size(), 1u);
  EXPECT_TRUE(outcomes.outcomes[0].ok);
  // The user data comes back as the same pointer, so a caller can match an outcome to its request.
  EXPECT_EQ(outcomes.outcomes[0].userData, &marker);
  EXPECT_EQ(localization.GetRawString("Menu.Start"), "Start");
}

TEST_F(DictionaryLoad, FailuresCarryTheParsersReasonOrNameTheAsset) {
  assets.Write("D/NoEquals.xml", "a=b\nnothing here\n");
  assets.Write("D/Silent.xml", "?\n");
  // These bytes are not valid UTF-8: 0xC3 opens a two-byte sequence, but 0x28 cannot continue it.
  assets.Write("D/Binary.xml", "\xc3\x28");
  for (const char* path : {"D/NoEquals.xml", "D/Silent.xml", "D/Binary.xml", "D/Missing.xml"}) {
    localization.LoadDictionary(path, &marker);
  }
  assets.Frame();
  ASSERT_EQ(outcomes.outcomes.size(), 4u);
  // The outcomes follow the order of the load calls. The parser's own reason is passed on, and a
  // general message naming the asset replaces it when the parser gave none.
  EXPECT_EQ(outcomes.outcomes[0].errorMessage, "line 2 has no '='");
  EXPECT_EQ(outcomes.outcomes[1].errorMessage, "Can not parse dictionary 'D/Silent.xml'.");
  EXPECT_EQ(outcomes.outcomes[2].errorMessage, "Dictionary asset 'D/Binary.xml' is invalid.");
  // Only the start is compared, since the rest is the resource layer's own text.
  EXPECT_TRUE(outcomes.outcomes[3].errorMessage.starts_with(
      "Load dictionary failure, asset name 'D/Missing.xml', status 'NotExist', error message "));
  for (const auto& o : outcomes.outcomes) {
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.userData, &marker);
  }
}

}  // namespace
}  // namespace Framework
