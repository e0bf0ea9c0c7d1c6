/*
 * Checks build-info parsing on its own and then through the launch step that applies the result.
 * The first test hands JSON text straight to the parser. The second puts such text in a scratch
 * asset folder, starts a game host on it and runs the step, then reads the outcome from the
 * captured log and from the versions the base component reports.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/base/BaseComponent.h"
#include "framework/log/Log.h"
#include "game/Base/BuildInfo.h"
#include "game/Base/BuiltinDataComponent.h"
#include "game/Base/GameEntry.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;

TEST(BuildInfoTests, ReadsThePropertiesByNameAndRefusesWhatIsNotABuildInfo) {
  auto info = BuildInfo::Parse(R"({"GameVersion": "1.2.3", "InternalVersion": 7, "CheckVersionUrl": "x"})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GameVersion, "1.2.3");
  EXPECT_EQ(info->InternalVersion, 7);
  EXPECT_EQ(info->CheckVersionUrl, "x");

  // An absent property keeps its default (InternalVersion 0) and an unknown one such as Extra is
  // passed over; neither fails the parse.
  auto partial = BuildInfo::Parse(R"({"GameVersion": "2.0", "Extra": [1, 2]})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->InternalVersion, 0);

  // A property of the wrong type fails the whole parse instead of falling back to its default. 1.5
  // is no integer, and 9999999999 is above the int maximum of 2147483647.
  for (const char* bad :
       {"", "not json", "[1, 2]", "\"text\"", R"({"InternalVersion": "seven"})", R"({"GameVersion": 3})",
        R"({"InternalVersion": 1.5})", R"({"InternalVersion": 9999999999})",
        // Past the signed 64-bit range: must not wrap round to -1 or to the smallest int.
        R"({"InternalVersion": 18446744073709551615})", R"({"InternalVersion": 18446744071562067968})"}) {
    EXPECT_FALSE(BuildInfo::Parse(bad)) << bad;
  }
}

// The launch's build-info step against what the shipped file may turn into.
TEST(BuildInfoTests, LaunchStepAppliesAGoodFileAndOnlyReportsAMissingOrBrokenOne) {
  struct Case {
    std::optional<std::string> text;  // nullopt: no file at all
    LogLevel level;
    const char* message;
    const char* version;
  };
  // The column in the last message follows from the text: 29 characters stand before the brackets
  // and the outer object is level 1, so the 512th bracket opens level 513 at column 29 + 512 =
  // 541.
  const Case cases[] = {
      {R"({"GameVersion": "0.9.1", "InternalVersion": 12})", LogLevel::Debug, nullptr, "0.9.1"},
      {std::nullopt, LogLevel::Info, "Build info can not be found or empty.", ""},
      {"", LogLevel::Info, "Build info can not be found or empty.", ""},
      {"{ broken", LogLevel::Warning, "Parse build info failure.", ""},
      // Nested too deep to be walked safely: refused before the parse, naming the file.
      {"{\"GameVersion\": \"1\", \"Deep\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       LogLevel::Warning,
       "Parse build info failure: 'Assets/GameMain/Configs/BuildInfo.txt' holds JSON nested deeper than 512 "
       "levels "
       "at line 1, column 541.",
       ""},
  };
  for (const Case& c : cases) {
    Testing::ScratchFolder assets;
    if (c.text) assets.Write("GameMain/Configs/BuildInfo.txt", *c.text);
    Testing::GameTestHost::Options options;
    options.assetRoot = assets.Path();
    Testing::GameTestHost game(options);
    GameEntry::BuiltinData().m_BuildInfoTextAsset = "Assets/GameMain/Configs/BuildInfo.txt";
    Framework::TestLogSink log;
    GameEntry::BuiltinData().InitBuildInfo();
    if (c.message != nullptr) {
      EXPECT_TRUE(log.Contains(c.level, c.message)) << c.text.value_or("(none)").substr(0, 80);
    } else {
      EXPECT_EQ(GameEntry::Base().InternalVersion(), 12);
    }
    EXPECT_EQ(GameEntry::Base().GameVersion(), c.version);
  }
}

}  // namespace
}  // namespace Zavrin
