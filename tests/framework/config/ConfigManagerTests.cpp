/*
 * Checks the config table in memory and the text parser that fills it, with no files or events
 * involved. A value is added as text and can be read back as a boolean, an integer, a float or the
 * text itself. The parser writes into a manager passed by the caller, and a text with one bad line
 * must leave that manager as it was.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/ConfigText.h"
#include "framework/log/Log.h"

namespace Framework {
namespace {

// The default stands in for a missing name, not for a value that does not convert: "True" read as
// an integer gives 0 and not the 9 passed in. " 0.5 " gives 0 as an integer and 0.5 as a float,
// while the string keeps its spaces.
TEST(ConfigManager, EachValueIsReadInFourIndependentForms) {
  ConfigManager configs;
  ASSERT_TRUE(configs.AddConfig("One", "1"));
  ASSERT_TRUE(configs.AddConfig("Yes", "True"));
  ASSERT_TRUE(configs.AddConfig("Half", " 0.5 "));
  EXPECT_FALSE(configs.GetBool("One", true)) << "a digit is not a boolean text";
  EXPECT_EQ(configs.GetInt("One", 9), 1);
  EXPECT_FLOAT_EQ(configs.GetFloat("One", 9.0f), 1.0f);
  EXPECT_TRUE(configs.GetBool("Yes"));
  EXPECT_EQ(configs.GetInt("Yes", 9), 0);
  EXPECT_FLOAT_EQ(configs.GetFloat("Yes", 9.0f), 0.0f);
  EXPECT_EQ(configs.GetString("Yes"), "True");
  EXPECT_EQ(configs.GetInt("Half"), 0);
  EXPECT_FLOAT_EQ(configs.GetFloat("Half"), 0.5f);
  EXPECT_EQ(configs.GetString("Half"), " 0.5 ");
}

TEST(ConfigManager, MissingNamesGiveTheDefaultOrAnError) {
  ConfigManager configs;
  TestLogSink log;
  EXPECT_TRUE(configs.GetBool("Nope", true));
  EXPECT_EQ(configs.GetInt("Nope", 7), 7);
  EXPECT_FLOAT_EQ(configs.GetFloat("Nope", 2.5f), 2.5f);
  EXPECT_EQ(configs.GetString("Nope", "x"), "x");
  EXPECT_TRUE(log.Lines().empty()) << "a default is a normal read";
  // Without a default the read still returns zero or an empty string, but each such read logs an
  // error, hence two for these two lines.
  EXPECT_EQ(configs.GetInt("Scene.Menu"), 0);
  EXPECT_EQ(configs.GetString("Scene.Menu"), "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Config name 'Scene.Menu' is not exist."));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(ConfigManager, AddRemoveAndCount) {
  ConfigManager configs;
  EXPECT_TRUE(configs.AddConfig("A", "1"));
  EXPECT_FALSE(configs.AddConfig("A", "2")) << "duplicate";
  EXPECT_FALSE(configs.AddConfig("", "2")) << "empty name";
  // The refused duplicate did not overwrite: A still holds 1, not 2.
  EXPECT_EQ(configs.GetInt("A"), 1);
  EXPECT_EQ(configs.Count(), 1u);
  EXPECT_TRUE(configs.RemoveConfig("A"));
  EXPECT_FALSE(configs.RemoveConfig("A"));
  EXPECT_FALSE(configs.HasConfig("A"));
}

TEST(ConfigText, ParsesTheFourCellFormat) {
  ConfigManager configs;
  // The tab at the start of a line makes an empty first cell; the name, a note and the value
  // follow. Lines starting with # and the blank line add nothing, and the \r before each newline
  // must not end up in the value.
  const char* text =
      "#\tDefault Config\r\n"
      "#\tName\t\tValue\r\n"
      "\r\n"
      "\tScene.Menu\tmenu scene\t1\r\n"
      "\tScene.Main\tplay scene\t3\r\n";
  ASSERT_TRUE(ParseConfigText(text, configs));
  EXPECT_EQ(configs.Count(), 2u);
  EXPECT_EQ(configs.GetInt("Scene.Menu"), 1);
  EXPECT_EQ(configs.GetInt("Scene.Main"), 3);
}

TEST(ConfigText, ABadLineFailsTheWholeTextAndAddsNothing) {
  // The middle line has only three cells. A before it and C after it are well formed, yet neither
  // may remain.
  const std::string threeCells = "\tA\tnote\t1\n\tB\t2\n\tC\tnote\t3\n";
  {
    ConfigManager configs;
    TestLogSink log;
    EXPECT_FALSE(ParseConfigText(threeCells, configs));
    // The log line carries the text's tabs and newlines escaped, as one line.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Can not parse config '" + Engine::EscapeControls(threeCells) + "'."));
    EXPECT_EQ(configs.Count(), 0u);
  }
  {
    ConfigManager configs;
    TestLogSink log;
    // The name repeats within one text, so the first A, valid on its own, must not stay either.
    EXPECT_FALSE(ParseConfigText("\tA\t\t1\n\tA\t\t2\n", configs));
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, "Can not add raw string with config name 'A' which may be invalid or duplicate."));
    EXPECT_EQ(configs.Count(), 0u);
  }
  {
    ConfigManager configs;
    configs.AddConfig("A", "0");
    TestLogSink log;
    // B is new and comes before the clash, but the count stays at 1 and A keeps its old 0.
    EXPECT_FALSE(ParseConfigText("\tB\t\t1\n\tA\t\t2\n", configs)) << "clashes with a name already present";
    EXPECT_EQ(configs.Count(), 1u);
    EXPECT_EQ(configs.GetInt("A"), 0);
  }
}

}  // namespace
}  // namespace Framework
