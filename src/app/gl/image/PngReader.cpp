/*
 * Decodes a PNG held in memory: stb first probes the header, then reads the pixels into a buffer
 * of its own, which is copied into the image and freed by the unique_ptr.
 */
#include "app/gl/image/PngReader.h"

#include <stb/stb_image.h>

#include <climits>
#include <memory>

namespace Zavrin::Gl::PngReader {

bool Decode(std::string_view bytes, PixelImage& out, std::string* error) {
  auto fail = [&](const char* what) {
    if (error != nullptr) *error = std::string(what) + ": " + stbi_failure_reason();
    return false;
  };
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  if (bytes.size() > static_cast<std::size_t>(INT_MAX) ||
      !stbi_info_from_memory(data, static_cast<int>(bytes.size()), nullptr, nullptr, nullptr))
    return fail("not a readable PNG");
  int width = 0;
  int height = 0;
  int channels = 0;
  // The 4 asks stb for RGBA whatever the file holds; `channels` only receives the file's own
  // count.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels, 4),
      &stbi_image_free);
  if (pixels == nullptr) return fail("the PNG's pixels could not be read");
  PixelImage decoded;
  decoded.width = width;
  decoded.height = height;
  decoded.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
  // Assigned only once all has succeeded, so a failed decode leaves the caller's image as it was.
  out = std::move(decoded);
  return true;
}

}  // namespace Zavrin::Gl::PngReader
