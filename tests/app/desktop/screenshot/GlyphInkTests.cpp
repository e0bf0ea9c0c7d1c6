/*
 * Tests the ink measure on pictures made in memory: real characters must pass, while hollow boxes,
 * a bare panel, a font without Chinese and a region off the picture must not. The helpers build a
 * flat panel and put rendered text or box outlines on it, and each test measures the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "GlyphInk.h"
#include "app/desktop/support/FontConfigScope.h"
#include "app/desktop/ui/FontLocator.h"
#include "app/desktop/ui/TextRasterizer.h"

namespace Zavrin::Desktop::Testing {
namespace {

constexpr int Width = 240;
constexpr int Height = 60;
constexpr std::size_t MinDistinct = 10;  // what the game-over screenshot asks of its tip

// One flat colour, so a bare panel measures no ink. What is drawn on it has to leave this colour
// the most frequent, or the measure takes another one for the background.
Gl::PixelImage Panel() {
  Gl::PixelImage image{Width, Height, std::vector<std::uint8_t>(Width * Height * 4)};
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = 0x1c;
    image.rgba[i + 1] = 0x3a;
    image.rgba[i + 2] = 0x52;
    image.rgba[i + 3] = 0xff;
  }
  return image;
}

// Mixes the text over the panel by the text's alpha and leaves the panel's own alpha alone: 255 at
// alpha 128 over 28 gives 141. Only the right and bottom edges are clipped, so left and top must
// not be negative.
void Blend(Gl::PixelImage& image, const Gl::TextBitmap& text, int left, int top) {
  for (int y = 0; y < text.height && top + y < image.height; ++y) {
    for (int x = 0; x < text.width && left + x < image.width; ++x) {
      const std::uint8_t* src = &text.rgba[(static_cast<std::size_t>(y) * text.width + x) * 4];
      std::uint8_t* dst = &image.rgba[(static_cast<std::size_t>(top + y) * image.width + left + x) * 4];
      for (int c = 0; c < 3; ++c)
        dst[c] = static_cast<std::uint8_t>((src[c] * src[3] + dst[c] * (255 - src[3])) / 255);
    }
  }
}

// Draws an outline one pixel thick. Nothing is clipped, so the box must lie wholly inside the
// image.
void Box(Gl::PixelImage& image, int left, int top, int width, int height) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (y != top && y != top + height - 1 && x != left && x != left + width - 1) continue;
      std::fill_n(&image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4], 3, std::uint8_t{0xf0});
    }
  }
}

/// "游戏结束" as a font draws it on the panel.
Gl::PixelImage Drawn(const FontChoice& font) {
  TextRasterizer rasterizer;
  std::string error;
  EXPECT_TRUE(rasterizer.Open(font, &error)) << error;
  Gl::PixelImage image = Panel();
  // If nothing is rendered, the bare panel goes back and measures as no ink.
  if (auto text = rasterizer.Render({"游戏结束", 36, 0})) Blend(image, *text, 20, 8);
  return image;
}

TEST(GlyphInkTests, ChineseGlyphsPassAndBoxesOrNothingDoNot) {
  const auto chinese = FontLocator::FindChineseFont();
  ASSERT_TRUE(chinese.has_value());
  ASSERT_TRUE(chinese->coversChinese) << "the game's font is missing: " << chinese->file;
  const GlyphInk glyphs = MeasureGlyphInk(Drawn(*chinese), 0, 0, Width, Height);
  EXPECT_TRUE(glyphs.LooksLikeGlyphs(MinDistinct)) << glyphs.Describe();

  Gl::PixelImage boxes = Panel();
  // The four boxes give only two different inked rows (an edge, and the sides between) and two
  // different columns, well under MinDistinct.
  for (int i = 0; i < 4; ++i) Box(boxes, 20 + i * 40, 10, 30, 38);
  const GlyphInk drawnBoxes = MeasureGlyphInk(boxes, 0, 0, Width, Height);
  EXPECT_GT(drawnBoxes.inkPixels, 0u);
  EXPECT_FALSE(drawnBoxes.LooksLikeGlyphs(MinDistinct)) << drawnBoxes.Describe();

  const GlyphInk empty = MeasureGlyphInk(Panel(), 0, 0, Width, Height);
  EXPECT_EQ(empty.inkPixels, 0u);
  EXPECT_FALSE(empty.LooksLikeGlyphs(MinDistinct));
}

TEST(GlyphInkTests, AFontWithoutChineseFailsTheCheck) {
  const char* latinOnly = "/usr/share/fonts/truetype/dejavu";
  ASSERT_TRUE(std::filesystem::is_directory(latinOnly)) << latinOnly << ": tools/packages.sh installs it";
  // Has to exist before the font lookup and last through the drawing, as its destructor puts the
  // earlier configuration back.
  const FontConfigScope latin{latinOnly};
  const auto font = FontLocator::FindChineseFont();
  ASSERT_TRUE(font.has_value());
  ASSERT_FALSE(font->coversChinese);
  const GlyphInk ink = MeasureGlyphInk(Drawn(*font), 0, 0, Width, Height);
  EXPECT_FALSE(ink.LooksLikeGlyphs(MinDistinct)) << ink.Describe();
}

TEST(GlyphInkTests, ARegionOutsideThePictureIsClippedToNothing) {
  // Both axes end up empty: x clips to 240..240, and y from -40 to -20 clips to 0..0.
  const GlyphInk ink = MeasureGlyphInk(Panel(), Width + 5, -40, 30, 20);
  EXPECT_EQ(ink.pixels, 0u);
  EXPECT_FALSE(ink.LooksLikeGlyphs(1));
}

}  // namespace
}  // namespace Zavrin::Desktop::Testing
