/*
 * Turns a text into one RGBA block: Render takes a font from FontOfSize, wraps the text by widths
 * measured in that same font, renders each line to its own SDL surface, and CopyLine merges their
 * alpha into a white bitmap. Open has to succeed first, as it sets the file FontOfSize reads.
 * Opened sizes stay in m_Sizes, which owns the raw font pointers, so a pointer from FontOfSize
 * holds only until CloseFonts runs.
 */
#include "app/desktop/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/gl/ui/TextLayout.h"

namespace Zavrin::Desktop {

using Gl::LineOffset;
using Gl::MeasureText;
using Gl::TextBitmap;
using Gl::TextKey;
using Gl::WrapText;

namespace {

// Sizes outside this range are clamped: below it glyphs are unreadable, above it one text
// would make a texture larger than the screen.
constexpr int MinPixels = 4;
constexpr int MaxPixels = 512;
// Distinct sizes kept open at once; more are rare (a layout uses a handful).
constexpr std::size_t MaxOpenSizes = 24;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Copies the coverage (alpha) of an ARGB8888 line into the block at (x, y).
void CopyLine(const SDL_Surface& line, TextBitmap& block, int x, int y) {
  for (int row = 0; row < line.h; ++row) {
    const int targetRow = y + row;
    // Rows, and below them columns, that fall outside the block are cropped, whichever side they
    // stick out of.
    if (targetRow < 0 || targetRow >= block.height) continue;
    const auto* source = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(line.pixels) + static_cast<std::ptrdiff_t>(row) * line.pitch);
    for (int column = 0; column < line.w; ++column) {
      const int targetColumn = x + column;
      if (targetColumn < 0 || targetColumn >= block.width) continue;
      std::uint8_t* pixel =
          &block.rgba[(static_cast<std::size_t>(targetRow) * block.width + targetColumn) * 4];
      const auto alpha = static_cast<std::uint8_t>(source[column] >> 24);
      // Line surfaces can overlap when they are taller than the line skip; keeping the larger
      // alpha stops a later line's empty pixels from erasing the descenders above it.
      pixel[3] = std::max(pixel[3], alpha);
    }
  }
}

}  // namespace

TextRasterizer::~TextRasterizer() {
  // Fonts have to be closed while SDL2_ttf is still running, so this precedes TTF_Quit.
  CloseFonts();
  if (m_TtfStarted) TTF_Quit();
}

void TextRasterizer::CloseFonts() {
  for (auto& [size, font] : m_Sizes) TTF_CloseFont(font);
  m_Sizes.clear();
}

bool TextRasterizer::Open(const FontChoice& font, std::string* error) {
  // The cache is keyed by size alone, so the previous file's fonts must go before m_Font changes.
  CloseFonts();
  m_Font.reset();
  if (!m_TtfStarted) {
    if (TTF_Init() != 0) {
      if (error != nullptr) *error = std::string("SDL2_ttf could not start: ") + TTF_GetError();
      return false;
    }
    m_TtfStarted = true;
  }
  m_Font = font;
  // Opening one size shows now, not at the first Render, whether the file can be read; HasGlyph
  // later finds the same size in the cache.
  if (FontOfSize(16) == nullptr) {
    if (error != nullptr) *error = "font '" + font.file + "' could not be opened: " + TTF_GetError();
    m_Font.reset();
    return false;
  }
  return true;
}

TTF_Font* TextRasterizer::FontOfSize(int pixels) {
  if (!m_Font) return nullptr;
  // Clamped before the lookup, so requests for 600 and 512 share one entry.
  pixels = std::clamp(pixels, MinPixels, MaxPixels);
  if (auto it = m_Sizes.find(pixels); it != m_Sizes.end()) return it->second;
  // A full cache is emptied whole: the 25th distinct size closes the 24 before it, which reopen on
  // demand.
  if (m_Sizes.size() >= MaxOpenSizes) CloseFonts();
  TTF_Font* font = TTF_OpenFontIndex(m_Font->file.c_str(), pixels, m_Font->faceIndex);
  if (font == nullptr) return nullptr;
  m_Sizes.emplace(pixels, font);
  return font;
}

bool TextRasterizer::HasGlyph(char32_t codePoint) {
  TTF_Font* font = FontOfSize(16);
  return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

std::optional<TextBitmap> TextRasterizer::Render(const TextKey& key) {
  if (key.text.empty()) return std::nullopt;
  TTF_Font* font = FontOfSize(key.pixelSize);
  if (font == nullptr) return std::nullopt;

  const MeasureText measure = [font](std::string_view run) {
    if (run.empty()) return 0;
    const std::string copy(run);
    int width = 0;
    int height = 0;
    return TTF_SizeUTF8(font, copy.c_str(), &width, &height) == 0 ? width : 0;
  };
  const std::vector<std::string> lines = WrapText(key.text, key.wrapWidth, measure);

  const SDL_Color white{255, 255, 255, 255};
  std::vector<SurfacePtr> rendered;
  int width = 0;
  for (const std::string& line : lines) {
    SurfacePtr surface;
    if (!line.empty()) {
      surface.reset(TTF_RenderUTF8_Blended(font, line.c_str(), white));
      if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (surface) width = std::max(width, surface->w);
    // An empty line is pushed as a null surface, so indices still match line numbers and the line
    // keeps its blank space.
    rendered.push_back(std::move(surface));
  }
  const int lineSkip = std::max(1, TTF_FontLineSkip(font));
  // The last line takes the font's full height instead of a skip: three lines with skip 20 and
  // height 24 make 2 * 20 + 24 = 64 pixels.
  const int height = lineSkip * static_cast<int>(lines.size() - 1) + std::max(1, TTF_FontHeight(font));
  if (width <= 0) return std::nullopt;

  TextBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  // White everywhere, coverage in alpha: filtering at glyph edges then blends no dark fringe in.
  bitmap.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
  for (std::size_t i = 3; i < bitmap.rgba.size(); i += 4) bitmap.rgba[i] = 0;
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* line = rendered[i].get();
    if (line == nullptr) continue;
    if (SDL_MUSTLOCK(line)) SDL_LockSurface(line);
    CopyLine(*line, bitmap, LineOffset(line->w, width, key.alignment), lineSkip * static_cast<int>(i));
    if (SDL_MUSTLOCK(line)) SDL_UnlockSurface(line);
  }
  return bitmap;
}

}  // namespace Zavrin::Desktop
