#include "app/gl/image/PngWriter.h"

#include <stb/stb_image_write.h>

#include <fstream>
#include <system_error>

namespace Zavrin::Gl::PngWriter {

std::string Encode(const PixelImage& image) {
  if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return {};
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                             image.width * 4) == 0)
    return {};
  return png;
}

bool WriteFile(const PixelImage& image, const std::filesystem::path& file, std::string* error) {
  const std::string png = Encode(image);
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (png.empty())
    return fail("the image of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels could not be encoded as PNG");
  std::filesystem::path temporary = file;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return fail("can not write '" + temporary.string() + "'");
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return fail("writing '" + temporary.string() + "' failed");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return fail("can not replace '" + file.string() + "'");
  }
  return true;
}

}  // namespace Zavrin::Gl::PngWriter
