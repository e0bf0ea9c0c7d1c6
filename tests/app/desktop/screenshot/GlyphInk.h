#pragma once

#include <cstddef>
#include <string>

#include "app/gl/image/PixelImage.h"

namespace Zavrin::Desktop::Testing {

/// Whether a region of a screenshot holds drawn glyphs rather than the hollow boxes (or the
/// nothing) a font without them leaves. Ink is every pixel far from the region's most common
/// colour (the panel behind the text). The ink of real characters varies from row to row and
/// from column to column; boxes repeat the same few rows (a top and bottom edge and the
/// same two sides between them) and the same few columns.
struct GlyphInk {
  std::size_t pixels = 0;  // in the region
  std::size_t inkPixels = 0;
  std::size_t inkRows = 0;       // rows with any ink
  std::size_t distinctRows = 0;  // different ink patterns among them
  std::size_t inkColumns = 0;
  std::size_t distinctColumns = 0;

  /// Glyphs: some ink, and at least `minDistinct` different rows and columns.
  bool LooksLikeGlyphs(std::size_t minDistinct) const {
    return inkPixels > 0 && distinctRows >= minDistinct && distinctColumns >= minDistinct;
  }
  std::string Describe() const;
};

/// Measures the ink in x, y, width, height (pixels from the top-left; clipped to the image).
GlyphInk MeasureGlyphInk(const Gl::PixelImage& image, int x, int y, int width, int height);

}  // namespace Zavrin::Desktop::Testing
