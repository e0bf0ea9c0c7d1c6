/*
 * Checks the conversions between enumerations and their numbers and names, which differ in how
 * they treat bad input. An unknown number quietly becomes the zero value, an unknown name gives no
 * result and one logged error, and an unlisted value is printed as its number.
 */
#include <gtest/gtest.h>

#include "framework/log/Log.h"
#include "game/Base/CampType.h"
#include "game/Base/EnumUtility.h"
#include "game/DataTable/BossSkillType.h"

namespace Zavrin {
namespace {

TEST(EnumUtility, NumbersThatNameNoValueBecomeTheZeroValueQuietly) {
  Framework::TestLogSink log;
  struct Case {
    int number;
    CampType expected;
  };
  // The numbers sit at the edges: 6 still names a value, while 7 and -1 just miss.
  for (const Case& c :
       {Case{0, CampType::Unknown}, Case{1, CampType::Player}, Case{6, CampType::Neutral2},
        Case{7, CampType::Unknown}, Case{-1, CampType::Unknown}, Case{1 << 30, CampType::Unknown}}) {
    EXPECT_EQ(EnumUtility<CampType>::IntConvertToEnum(c.number), c.expected) << c.number;
  }
  // The values of this enumeration are not consecutive, so a plain upper bound would not do: 7 is
  // far below 20002 and still names nothing.
  EXPECT_EQ(EnumUtility<BossSkillType>::IntConvertToEnum(20002), BossSkillType::Defense);
  EXPECT_EQ(EnumUtility<BossSkillType>::IntConvertToEnum(7), BossSkillType::None);
  EXPECT_EQ(EnumUtility<BossSkillType>::IntConvertToEnum(20005), BossSkillType::None);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(EnumUtility, EveryValueGoesToItsNameAndNumberAndBack) {
  for (const auto& entry : EnumInfo<CampType>::Entries) {
    const int number = EnumUtility<CampType>::EnumConvertToInt(entry.value);
    EXPECT_EQ(EnumUtility<CampType>::IntConvertToEnum(number), entry.value);
    EXPECT_EQ(EnumUtility<CampType>::EnumConvertToString(entry.value), entry.name);
    EXPECT_EQ(EnumUtility<CampType>::StringConvertToEnum(entry.name), entry.value);
  }
  EXPECT_EQ(EnumUtility<BossSkillType>::EnumConvertToInt(BossSkillType::SpeedPercent120), 20004);
  EXPECT_EQ(EnumUtility<BossSkillType>::StringConvertToEnum("HpAddPercent150"),
            BossSkillType::HpAddPercent150);
  // A value outside the list (a cast, not a data file) still prints as something.
  EXPECT_EQ(EnumUtility<CampType>::EnumConvertToString(static_cast<CampType>(9)), "9");
}

TEST(EnumUtility, ATextThatNamesNoValueIsAnErrorAndNoResult) {
  // Names have to match exactly: case and a leading space count, and "1" is not read as a number.
  // A new sink for each text makes the line count apply to that text alone.
  for (const char* text : {"Dragon", "player", "", " Player", "1"}) {
    Framework::TestLogSink log;
    EXPECT_FALSE(EnumUtility<CampType>::StringConvertToEnum(text).has_value()) << text;
    ASSERT_EQ(log.Lines().size(), 1u) << text;
    EXPECT_EQ(log.Lines()[0].level, Framework::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].message,
              std::string("转换枚举") + text + "失败:'" + text + "' is not a value of CampType");
  }
}

}  // namespace
}  // namespace Zavrin
