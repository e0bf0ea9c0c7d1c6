#include "app/web/gfx/CanvasGlyphRasterizer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/gl/ui/TextLayout.h"

// The page's side (glyphs.js).
extern "C" {
int zavrin_glyph_measure(const char* text, int pixels);
/// The font's ascent and descent in pixels, each rounded up.
void zavrin_glyph_metrics(int pixels, int* ascent, int* descent);
/// Draws the lines (joined by '\n') white on transparency into `rgba` (width x height x 4),
/// line i with its left edge at offsets[i] and its baseline at ascent + i * lineSkip.
void zavrin_glyph_draw(const char* lines, int pixels, int width, int height, int ascent, int lineSkip,
                       const int* offsets, unsigned char* rgba);
}

namespace Zavrin::Web {

namespace {

// Sizes outside this range are clamped, as in the window: below it glyphs are unreadable,
// above it one text would make a texture larger than the screen.
constexpr int MinPixels = 4;
constexpr int MaxPixels = 512;

}  // namespace

std::optional<Gl::TextBitmap> CanvasGlyphRasterizer::Render(const Gl::TextKey& key) {
  if (key.text.empty()) return std::nullopt;
  const int pixels = std::clamp(key.pixelSize, MinPixels, MaxPixels);
  const Gl::MeasureText measure = [pixels](std::string_view run) {
    return run.empty() ? 0 : zavrin_glyph_measure(std::string(run).c_str(), pixels);
  };
  const std::vector<std::string> lines = Gl::WrapText(key.text, key.wrapWidth, measure);
  std::vector<int> widths;
  int width = 0;
  for (const std::string& line : lines) {
    widths.push_back(measure(line));
    width = std::max(width, widths.back());
  }
  if (width <= 0) return std::nullopt;
  int ascent = 0;
  int descent = 0;
  zavrin_glyph_metrics(pixels, &ascent, &descent);
  const int fontHeight = std::max(1, ascent + descent);
  const int lineSkip = fontHeight;
  std::string joined;
  std::vector<int> offsets;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines[i];
    offsets.push_back(Gl::LineOffset(widths[i], width, key.alignment));
  }
  Gl::TextBitmap bitmap;
  bitmap.width = width;
  bitmap.height = lineSkip * static_cast<int>(lines.size() - 1) + fontHeight;
  bitmap.rgba.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4, 0);
  zavrin_glyph_draw(joined.c_str(), pixels, bitmap.width, bitmap.height, ascent, lineSkip, offsets.data(),
                    bitmap.rgba.data());
  return bitmap;
}

}  // namespace Zavrin::Web
