#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gl/ui/TextLayout.h"

namespace Zavrin::Gl {
namespace {

using Alignment = Engine::Text::Alignment;
using Lines = std::vector<std::string>;

/// Ten pixels per code point (a Chinese character is three bytes, one point).
int Measure(std::string_view text) {
  int points = 0;
  for (unsigned char c : text) points += (c & 0xC0) != 0x80 ? 1 : 0;
  return points * 10;
}

TEST(TextLayout, WrapsAtSpacesBetweenChineseCharactersAndAtLineBreaks) {
  struct Case {
    const char* text;
    int width;
    Lines lines;
  };
  const Case cases[] = {
      {"hello world", 200, {"hello world"}},
      {"hello world", 80, {"hello", "world"}},
      {"hello big world", 90, {"hello big", "world"}},
      {"进食中进食中", 40, {"进食中进", "食中"}},
      {"您正在被敌人攻击,请迅速躲避.", 100, {"您正在被敌人攻击,请", "迅速躲避."}},
      {"Level 10 恭喜您", 100, {"Level 10 恭", "喜您"}},  // Chinese breaks anywhere
      {"one\ntwo", 200, {"one", "two"}},
      {"one\r\n\ntwo", 200, {"one", "", "two"}},
      {"abcdefghij", 50, {"abcde", "fghij"}},  // a word longer than the line is cut
      {"no wrapping at all", 0, {"no wrapping at all"}},
      {"", 100, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WrapText(c.text, c.width, Measure), c.lines);
  }
}

TEST(TextLayout, WrapsEvenWhenNotOneCharacterFits) {
  EXPECT_EQ(WrapText("中文", 5, Measure), (Lines{"中", "文"}));
}

TEST(TextLayout, BrokenUtf8IsWrappedWithoutReadingPastTheText) {
  // A Chinese character cut after two of its three bytes, at the end and in the middle.
  EXPECT_EQ(WrapText("ab\xE4\xB8", 10, Measure), (Lines{"a", "b", "\xE4\xB8"}));
  EXPECT_EQ(WrapText("\xE4\xB8x", 10, Measure), (Lines{"\xE4\xB8", "x"}));
  EXPECT_EQ(WrapText("\x80\x80", 10, Measure), (Lines{"\x80\x80"}));  // stray continuation bytes
}

TEST(TextLayout, BlockPlacementByAlignment) {
  const Engine::Rect rect{{100, 200}, {300, 100}};
  const Engine::Vec2 block{100, 40};
  struct Case {
    Alignment alignment;
    Engine::Vec2 lowerLeft;
    int lineOffset;  // of a 60-pixel line in the 100-pixel block
  };
  const Case cases[] = {
      {Alignment::UpperLeft, {100, 260}, 0},     {Alignment::UpperCenter, {200, 260}, 20},
      {Alignment::UpperRight, {300, 260}, 40},   {Alignment::MiddleLeft, {100, 230}, 0},
      {Alignment::MiddleCenter, {200, 230}, 20}, {Alignment::MiddleRight, {300, 230}, 40},
      {Alignment::LowerLeft, {100, 200}, 0},     {Alignment::LowerCenter, {200, 200}, 20},
      {Alignment::LowerRight, {300, 200}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    EXPECT_EQ(PlaceTextBlock(rect, block, c.alignment), c.lowerLeft);
    EXPECT_EQ(LineOffset(60, 100, c.alignment), c.lineOffset);
  }
  // Whole pixels, so glyphs are not smeared across two.
  EXPECT_EQ(PlaceTextBlock({{0.3f, 0.0f}, {101, 10}}, {50, 10}, Alignment::MiddleCenter),
            Engine::Vec2(26, 0));
}

}  // namespace
}  // namespace Zavrin::Gl
