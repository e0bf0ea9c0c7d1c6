#include "app/gl/render/FramebufferCapture.h"

#include <algorithm>

#include "app/gl/GlApi.h"

namespace Zavrin::Gl {

PixelImage CaptureBackBuffer(int width, int height) {
  PixelImage image;
  if (width <= 0 || height <= 0) return image;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.width = width;
  image.height = height;
  image.rgba.resize(bottomUp.size());
  // GL counts rows from the bottom; pictures from the top.
  for (int y = 0; y < height; ++y) {
    std::copy_n(bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                image.rgba.data() + static_cast<std::size_t>(y) * row);
  }
  // What was on screen was opaque, whatever alpha the clears and blends left behind.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace Zavrin::Gl
