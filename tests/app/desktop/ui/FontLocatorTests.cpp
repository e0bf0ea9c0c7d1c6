/*
 * Checks two stages of getting text on screen: finding a font file through fontconfig, then
 * opening that file and rendering strings to RGBA bitmaps. The locator tests vary what is
 * installed or asked for and read the answer's flags, which tell an exact match from a fallback
 * and a Chinese font from a Latin one. The rasterizer tests feed the located font into Open, which
 * must succeed before Render can draw anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/desktop/support/FontConfigScope.h"
#include "app/desktop/ui/FontLocator.h"
#include "app/desktop/ui/TextRasterizer.h"

namespace Zavrin::Desktop {
namespace {

// The machines that build the game install fonts-wqy-microhei (tools/packages.sh).
TEST(FontLocator, FindsTheInstalledChineseFamilyAsAFile) {
  const auto font = FontLocator::FindChineseFont();
  ASSERT_TRUE(font.has_value());
  EXPECT_TRUE(std::filesystem::is_regular_file(font->file)) << font->file;
  EXPECT_TRUE(font->exactFamily) << font->family;
  EXPECT_TRUE(font->coversChinese);
  EXPECT_EQ(font->family, FontLocator::PreferredFamily);
}

TEST(FontLocator, AFamilyThatDoesNotExistFallsBackToAFontWithChineseGlyphs) {
  // A name that matches nothing still yields a usable file; exactFamily is what tells the caller
  // that it got a substitute.
  for (const char* family : {"No Such Family Zavrin", "", "../../etc/passwd"}) {
    SCOPED_TRACE(family);
    const auto font = FontLocator::FindChineseFont(family);
    ASSERT_TRUE(font.has_value());
    EXPECT_FALSE(font->exactFamily);
    EXPECT_TRUE(font->coversChinese);
    EXPECT_TRUE(std::filesystem::is_regular_file(font->file));
  }
}

TEST(FontLocator, AMachineWithoutFontsFindsNone) {
  // Needs a name: an unnamed temporary would be destroyed at the end of this statement, before the
  // lookup below.
  const Testing::FontConfigScope noFonts;
  EXPECT_FALSE(FontLocator::FindChineseFont().has_value());
}

TEST(FontLocator, WithoutAChineseFontAnyFontIsTakenAndSaysSo) {
  // DejaVu (fonts-dejavu-core, installed by tools/packages.sh) has no Chinese glyphs.
  const char* latinOnly = "/usr/share/fonts/truetype/dejavu";
  ASSERT_TRUE(std::filesystem::is_directory(latinOnly)) << latinOnly << ": tools/packages.sh installs it";
  const Testing::FontConfigScope latin{latinOnly};
  const auto font = FontLocator::FindChineseFont();
  ASSERT_TRUE(font.has_value());
  EXPECT_FALSE(font->coversChinese);
  EXPECT_FALSE(font->exactFamily);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: the
  // file must come from the DejaVu folder.
  EXPECT_EQ(font->file.rfind(latinOnly, 0), 0u) << font->file;
}

class TextRasterizerTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can use the rasterizer
  // without checking that it opened.
  void SetUp() override {
    const auto font = FontLocator::FindChineseFont();
    ASSERT_TRUE(font.has_value());
    std::string error;
    ASSERT_TRUE(rasterizer.Open(*font, &error)) << error;
  }
  // Counts pixels whose alpha is above 128. The index starts at 3 and steps by 4, so it lands on
  // the alpha byte of each RGBA pixel.
  static int Coverage(const Gl::TextBitmap& bitmap) {
    int covered = 0;
    for (std::size_t i = 3; i < bitmap.rgba.size(); i += 4) covered += bitmap.rgba[i] > 128 ? 1 : 0;
    return covered;
  }
  TextRasterizer rasterizer;
};

TEST_F(TextRasterizerTest, ChineseCharactersAreGlyphsNotMissingGlyphBoxes) {
  for (char32_t c : {U'中', U'进', U'食', U'恭', U'喜'}) EXPECT_TRUE(rasterizer.HasGlyph(c));
  // Missing-glyph boxes all look alike; real glyphs of different characters do not.
  const auto a = rasterizer.Render({"中", 32, 0});
  const auto b = rasterizer.Render({"食", 32, 0});
  ASSERT_TRUE(a && b);
  EXPECT_GT(Coverage(*a), 20);
  EXPECT_GT(Coverage(*b), 20);
  // Equal widths show that the bitmaps below differ in their strokes and not merely in their size.
  EXPECT_EQ(a->width, b->width);
  EXPECT_NE(a->rgba, b->rgba);
}

TEST_F(TextRasterizerTest, WrapsIntoLinesAndLeavesAnEmptyTextUndrawn) {
  const auto one = rasterizer.Render({"开始游戏开始游戏", 20, 0});
  // At 20 pixels a full-width character takes about 20 pixels, so two fit in 50 and the eight need
  // about four lines. The height check asks for three, which leaves room for font metrics.
  const auto wrapped = rasterizer.Render({"开始游戏开始游戏", 20, 50});
  ASSERT_TRUE(one && wrapped);
  EXPECT_LE(wrapped->width, 50);
  EXPECT_GE(wrapped->height, 3 * one->height);
  EXPECT_EQ(wrapped->rgba.size(), static_cast<std::size_t>(wrapped->width) * wrapped->height * 4);
  EXPECT_FALSE(rasterizer.Render({"", 20, 0}).has_value());
}

TEST(TextRasterizer, AFileThatIsNotAFontIsRefusedWithItsName) {
  TextRasterizer rasterizer;
  std::string error;
  FontChoice notAFont;
  notAFont.file = ZAVRIN_SOURCE_DIR "/README.md";
  EXPECT_FALSE(rasterizer.Open(notAFont, &error));
  EXPECT_NE(error.find("README.md"), std::string::npos) << error;
  // A failed Open leaves the rasterizer closed, and Render then returns no bitmap.
  EXPECT_FALSE(rasterizer.IsOpen());
  EXPECT_FALSE(rasterizer.Render({"中", 20, 0}).has_value());
}

}  // namespace
}  // namespace Zavrin::Desktop
