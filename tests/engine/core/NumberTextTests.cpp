/*
 * Compares the engine's number writing and reading with the standard library and with fixed
 * tables. Random bit patterns are written in three formats, matched against std::to_chars and read
 * back to the same value. The tables hold what random bits can not pin down: infinities, nan,
 * signed zero, and texts the parser must refuse.
 */
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using Engine::NumberFormat;
using Engine::NumberText;

// The host's standard library has the float std::to_chars the browser build lacks: ours must
// write exactly what it writes, in every format, for whatever bits come.
template <class T>
std::string StandardText(T value, NumberFormat format) {
  // Fixed format needs the most room: the smallest double, 5e-324, takes 326 characters and a
  // sign. to_chars writes no terminating zero, so the string is cut at result.ptr.
  char buffer[512];
  std::to_chars_result result{};
  switch (format) {
    case NumberFormat::Shortest: result = std::to_chars(buffer, buffer + sizeof buffer, value); break;
    case NumberFormat::Fixed:
      result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
      break;
    case NumberFormat::Scientific:
      result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
      break;
  }
  return std::string(buffer, result.ptr);
}

// Bits must be an unsigned type of the same size as T, or bit_cast does not compile. Random bits
// spread over all exponents, which random values from a range would not.
template <class T, class Bits>
void ExpectSameAsStandardForRandomBits(unsigned seed) {
  std::mt19937_64 random(seed);
  int compared = 0;
  while (compared < 20000) {
    const T value = std::bit_cast<T>(static_cast<Bits>(random()));
    // A finite value minus itself is 0, while inf - inf and nan - nan give nan, which compares
    // unequal to 0. Skipped values are not counted, so 20000 finite ones are compared.
    if (value - value != T{0}) continue;  // inf and nan are spelled in a table below
    for (NumberFormat format : {NumberFormat::Shortest, NumberFormat::Fixed, NumberFormat::Scientific}) {
      const std::string text = NumberText(value, format);
      ASSERT_EQ(text, StandardText(value, format)) << "format " << static_cast<int>(format);
      T back{};
      const auto result = Engine::FromChars(text.data(), text.data() + text.size(), back);
      // The whole text must be used up; a reader that stopped early could still return a plausible
      // value.
      ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
      ASSERT_EQ(back, value) << text;
    }
    ++compared;
  }
}

TEST(NumberText, WritesWhatTheStandardLibraryWritesForRandomFloatsAndDoubles) {
  ExpectSameAsStandardForRandomBits<float, std::uint32_t>(1);
  ExpectSameAsStandardForRandomBits<double, std::uint64_t>(2);
}

TEST(NumberText, WritesEveryKindOfValue) {
  struct Case {
    double value;
    bool asFloat;
    const char* shortest;
    const char* fixed;
    const char* scientific;
  };
  // Shortest takes the shorter of the two notations and fixed on a tie: "1000" beats "1e+03", but
  // "1e+20" beats 21 digits. The float flag matters for 1e20f, whose exact value is
  // 100000002004087734272.
  const Case cases[] = {
      {0.0, true, "0", "0", "0e+00"},
      {-0.0, true, "-0", "-0", "-0e+00"},
      {0.1f, true, "0.1", "0.1", "1e-01"},
      {0.1, false, "0.1", "0.1", "1e-01"},
      {1.0 / 3.0, false, "0.3333333333333333", "0.3333333333333333", "3.333333333333333e-01"},
      {1e20f, true, "1e+20", "100000002004087734272", "1e+20"},
      {1000.0, false, "1000", "1000", "1e+03"},
      {123456.0, true, "123456", "123456", "1.23456e+05"},
      {-2.5e-7, false, "-2.5e-07", "-0.00000025", "-2.5e-07"},
      {1e23, false, "1e+23", "99999999999999991611392", "1e+23"},
      {std::numeric_limits<double>::infinity(), false, "inf", "inf", "inf"},
      {-std::numeric_limits<float>::infinity(), true, "-inf", "-inf", "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), false, "nan", "nan", "nan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortest);
    const auto text = [&](NumberFormat format) {
      // The table stores doubles, and the cast back to float picks the float overload. For 0.1f
      // this restores the value whose shortest form is "0.1".
      return c.asFloat ? NumberText(static_cast<float>(c.value), format) : NumberText(c.value, format);
    };
    EXPECT_EQ(text(NumberFormat::Shortest), c.shortest);
    EXPECT_EQ(text(NumberFormat::Fixed), c.fixed);
    EXPECT_EQ(text(NumberFormat::Scientific), c.scientific);
  }
}

TEST(NumberText, ParsesWholeNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"1.5", true, 1.5},  {"-0.25", true, -0.25}, {"3e2", true, 300.0}, {"7", true, 7.0},
      {".5", true, 0.5},   {"+1", false, 0},       {" 1", false, 0},     {"1 ", false, 0},
      {"1.5x", false, 0},  {"", false, 0},         {"inf", false, 0},    {"nan", false, 0},
      {"1e400", false, 0}, {"-", false, 0},        {"0x10", false, 0},   {"1,5", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // 42 stands in the output beforehand, so a refused text can be seen to leave it unchanged.
    double d = 42.0;
    float f = 42.0f;
    EXPECT_EQ(Engine::ParseNumber(c.text, d), c.ok);
    EXPECT_EQ(Engine::ParseNumber(c.text, f), c.ok);
    EXPECT_EQ(d, c.ok ? c.value : 42.0);
    EXPECT_EQ(f, c.ok ? static_cast<float>(c.value) : 42.0f);
  }
  int whole = 0;
  EXPECT_TRUE(Engine::ParseNumber("-12", whole));
  EXPECT_EQ(whole, -12);
  EXPECT_FALSE(Engine::ParseNumber("12.5", whole));
  // Too large for an int: refused, not cut off or clamped, and the -12 from before stays.
  EXPECT_FALSE(Engine::ParseNumber("99999999999", whole));
  EXPECT_EQ(whole, -12);
}

TEST(NumberText, ShortestDigitsSplitDigitsAndExponent) {
  // The exponent belongs to the first digit: 0.0125 is 1.25e-2, which gives the digits 125 and -2.
  const Engine::DecimalDigits d = Engine::ShortestDigits(-0.0125f);
  EXPECT_TRUE(d.negative);
  EXPECT_EQ(d.digits, "125");
  EXPECT_EQ(d.exponent, -2);
  const Engine::DecimalDigits zero = Engine::ShortestDigits(0.0);
  EXPECT_EQ(zero.digits, "0");
  EXPECT_EQ(zero.exponent, 0);
}

}  // namespace
