#include "app/gl/image/PngReader.h"

#include <cstring>

#include <png.h>

namespace Zavrin::Gl::PngReader {

bool Decode(std::string_view bytes, PixelImage& out, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  auto fail = [&](const char* what) {
    if (error != nullptr) *error = std::string(what) + ": " + image.message;
    png_image_free(&image);
    return false;
  };
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    return fail("not a readable PNG");
  }
  image.format = PNG_FORMAT_RGBA;
  PixelImage decoded;
  decoded.width = static_cast<int>(image.width);
  decoded.height = static_cast<int>(image.height);
  decoded.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr) == 0) {
    return fail("the PNG's pixels could not be read");
  }
  out = std::move(decoded);
  return true;
}

}  // namespace Zavrin::Gl::PngReader
