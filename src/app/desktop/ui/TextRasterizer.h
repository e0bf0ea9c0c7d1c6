#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/desktop/ui/FontLocator.h"
#include "app/gl/ui/GlyphRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace Zavrin::Desktop {

/// Rasterises UTF-8 texts with SDL2_ttf in one font file, wrapped and aligned as a TextKey
/// says. Needs no window or GL context.
class TextRasterizer final : public Gl::GlyphRasterizer {
 public:
  TextRasterizer() = default;
  ~TextRasterizer() override;
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  /// False with the reason when SDL2_ttf can not start or the file is not a font it reads.
  bool Open(const FontChoice& font, std::string* error);
  bool IsOpen() const { return m_Font.has_value(); }
  /// Whether the font has a real glyph (not the missing-glyph box) for a code point.
  bool HasGlyph(char32_t codePoint);
  /// nullopt for an empty text, a closed rasteriser or a size it can not open.
  std::optional<Gl::TextBitmap> Render(const Gl::TextKey& key) override;

 private:
  TTF_Font* FontOfSize(int pixels);
  void CloseFonts();

  std::optional<FontChoice> m_Font;
  bool m_TtfStarted = false;
  std::map<int, TTF_Font*> m_Sizes;
};

}  // namespace Zavrin::Desktop
