#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/gl/ui/TextTextureCache.h"

namespace Zavrin::Gl {

/// White glyphs on transparency, top row first, 4 bytes (RGBA) a pixel.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// Turns a text into pixels for the UI's atlas: a font library in a window, the browser's
/// canvas on the web. Wrapping and alignment follow the key (TextLayout has the rules).
class GlyphRasterizer {
 public:
  virtual ~GlyphRasterizer() = default;
  /// nullopt for an empty text or one that can not be drawn (the UI then draws its outline).
  virtual std::optional<TextBitmap> Render(const TextKey& key) = 0;
};

}  // namespace Zavrin::Gl
