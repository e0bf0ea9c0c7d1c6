/*
 * Paints the repeating window texture texel by texel. The cell a texel lies in picks the colour,
 * and the part of the texel its pane covers scales colour and alpha alike, which is the
 * premultiplied form the scene shader's decal case blends.
 */
#include "app/gl/render/WindowPanes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Zavrin::Gl::WindowPanes {

namespace {

/// How much of the texel [from, from + 1) a pane spanning [low, high) covers, along one axis.
float Overlap(float from, float low, float high) {
  // Texel 7 against a pane from 7.36 to 24.64 gives 8 - 7.36 = 0.64; a texel clear of the pane
  // gives a negative length, clamped to 0.
  return std::clamp(std::min(from + 1.0f, high) - std::max(from, low), 0.0f, 1.0f);
}

}  // namespace

void Pixels(unsigned char* rgba) {
  constexpr float Cell = static_cast<float>(CellTexels);
  // Half of what the pane leaves free, which centres it: 32 * 0.46 / 2 = 7.36 texels on each side.
  const float left = Cell * (1.0f - Width) * 0.5f;
  const float bottom = Cell * (1.0f - Height) * 0.5f;
  for (int y = 0; y < TextureSize; ++y) {
    for (int x = 0; x < TextureSize; ++x) {
      const float inX = static_cast<float>(x % CellTexels);
      const float inY = static_cast<float>(y % CellTexels);
      const float cover = Overlap(inX, left, Cell - left) * Overlap(inY, bottom, Cell - bottom);
      const Engine::Vec3 colour = Lit(x / CellTexels, y / CellTexels) ? LitColour : DarkColour;
      unsigned char* px =
          rgba + (static_cast<std::size_t>(y) * TextureSize + static_cast<std::size_t>(x)) * 4;
      for (int c = 0; c < 3; ++c) px[c] = static_cast<unsigned char>(std::lround(255.0f * colour[c] * cover));
      px[3] = static_cast<unsigned char>(std::lround(255.0f * cover));
    }
  }
}

}  // namespace Zavrin::Gl::WindowPanes
