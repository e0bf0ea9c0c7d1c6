/*
 * Checks placeholder formatting and log filtering against exact strings. The formatting half is
 * one table: a row pairs the result of a Text::Format call with the text expected, and a single
 * parameterized test compares the two, so a new rule needs just a new row. The logging half sends
 * lines through Log while a TestLogSink collects them, then checks which lines arrived, at what
 * level and with what text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/log/Log.h"
#include "framework/log/Text.h"

namespace Framework {
namespace {

// `actual` holds the finished string, not the arguments: Text::Format takes different argument
// types from row to row, so the call is made while the table is built and the test body only
// compares.
struct FormatCase {
  const char* name;
  std::string actual;
  const char* expected;
};

class TextFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormat, FillsPlaceholders) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// The last argument turns each row's name into the test's suffix, so names must be unique and made
// of letters and digits. In the rounding rows the decimal text decides: 0.15 is stored slightly
// below 0.15 yet gives 0.2, and 2.675f gives 2.68 although the float lies just under the half.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormat,
    ::testing::Values(
        FormatCase{"Text", Text::Format("Load scene '{0}' OK.", "Menu"), "Load scene 'Menu' OK."},
        FormatCase{"Reordered", Text::Format("{1}/{0}", 3, 7), "7/3"},
        FormatCase{"Repeated", Text::Format("{0}{0}", "ab"), "abab"},
        FormatCase{"Percent", Text::Format("{0:P2}", 0.5), "50.00%"},
        FormatCase{"PercentOfFloat", Text::Format("progress '{0:P2}'", 0.45f / 0.9f), "progress '50.00%'"},
        FormatCase{"Float", Text::Format("{0}", 0.1f), "0.1"},
        FormatCase{"Bool", Text::Format("{0}", true), "True"},
        FormatCase{"NegativeInt", Text::Format("id '{0}'", -3), "id '-3'"},
        FormatCase{"EscapedBraces", Text::Format("{{0}} {0}", 1), "{0} 1"},
        FormatCase{"MissingArgumentStays", Text::Format("{0} {1}", "a"), "a {1}"},
        FormatCase{"Chinese", Text::Format("增加经验:{0}", 100), "增加经验:100"},
        // Fixed decimals round the number as it reads, halves away from zero.
        FormatCase{"OneDecimal", Text::Format("{0:0.0}", 8.0f), "8.0"},
        FormatCase{"HalfGoesUp", Text::Format("{0:0.0}", 7.25), "7.3"},
        FormatCase{"HalfAsWrittenNotAsStored", Text::Format("{0:0.0}", 0.15), "0.2"},
        FormatCase{"FloatHalfAsWritten", Text::Format("{0:F2}", 2.675f), "2.68"},
        FormatCase{"NegativeHalfAwayFromZero", Text::Format("{0:0.0}", -1.25), "-1.3"},
        FormatCase{"NegativeRoundingToZeroHasNoSign", Text::Format("{0:0.0}", -0.04f), "0.0"},
        FormatCase{"CarryIntoANewDigit", Text::Format("{0:0.0}", 99.96), "100.0"},
        FormatCase{"NoDecimals", Text::Format("{0:F0}/{1:0}", 9.5, 0.4), "10/0"},
        FormatCase{"SmallRoundsUpToTheLastPlace", Text::Format("{0:F1}", 0.05), "0.1"},
        FormatCase{"IntegerWithDecimals", Text::Format("{0:0.00}", 3), "3.00"},
        FormatCase{"LargeNumber", Text::Format("{0:F1}", 1e20), "100000000000000000000.0"},
        FormatCase{"TinyNumber", Text::Format("{0:F3}", 1e-20), "0.000"},
        FormatCase{"PercentRoundsLikeFixed", Text::Format("{0:P2}", 0.123455), "12.35%"},
        FormatCase{"PercentOtherDecimals", Text::Format("{0:P0} {0:p1}", 0.999), "100% 99.9%"},
        FormatCase{"PercentOfNegative", Text::Format("{0:P2}", -0.5), "-50.00%"},
        FormatCase{"PercentOfZero", Text::Format("{0:P2} {0:P0} {1:P1}", 0.0f, -0.0), "0.00% 0% 0.0%"},
        FormatCase{"NotANumberStaysReadable", Text::Format("{0:P2} {0:F1}", std::nan("")), "NaN NaN"},
        FormatCase{"FormatOnTextWritesTheText", Text::Format("{0:0.0}", "abc"), "abc"},
        FormatCase{"UnknownFormatWritesThePlainNumber", Text::Format("{0:X4} {0:F16} {0:0.#}", 2.5),
                   "2.5 2.5 2.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Log, LinesCarryTheirLevelAndMinimumLevelFilters) {
  TestLogSink sink;
  // The minimum level belongs to Log as a whole, so it is kept here and put back below for the
  // tests that follow.
  const LogLevel before = Log::GetMinimumLevel();
  Log::SetMinimumLevel(LogLevel::Info);
  Log::Debug("hidden {0}", 1);
  Log::Info("Init resource complete.");
  Log::Warning("Parse build info failure.");
  Log::Error("Can not load config '{0}' from '{1}' with error message '{2}'.", "DefaultConfig", "a.txt",
             "gone");
  // Restored before the first ASSERT, which would leave the function on failure and skip it. Of
  // the four calls above, Debug lies under Info, so three lines remain.
  Log::SetMinimumLevel(before);
  ASSERT_EQ(sink.Lines().size(), 3u);
  EXPECT_TRUE(sink.Contains(LogLevel::Info, "Init resource complete."));
  EXPECT_TRUE(sink.Contains(LogLevel::Warning, "Parse build info failure."));
  EXPECT_TRUE(sink.Contains(LogLevel::Error,
                            "Can not load config 'DefaultConfig' from 'a.txt' with error message 'gone'."));
  EXPECT_FALSE(sink.ContainsText("hidden"));
}

}  // namespace
}  // namespace Framework
