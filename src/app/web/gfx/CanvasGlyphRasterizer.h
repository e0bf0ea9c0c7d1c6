#pragma once

#include "app/gl/ui/GlyphRasterizer.h"

namespace Zavrin::Web {

/// Texts drawn by the browser's canvas 2D in the page's font stack (the system's Chinese font
/// on a phone), wrapped and aligned by the same rules as the window's (TextLayout).
class CanvasGlyphRasterizer final : public Gl::GlyphRasterizer {
 public:
  std::optional<Gl::TextBitmap> Render(const Gl::TextKey& key) override;
};

}  // namespace Zavrin::Web
