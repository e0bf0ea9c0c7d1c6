#include "app/gl/image/PngWriter.h"

#include <stb/stb_image_write.h>

#include <system_error>

#include "framework/io/AtomicFile.h"
#include "framework/io/FileIo.h"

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
  // A picture goes only into a folder that is there; it is written as every file of the game
  // is: a new temporary file of its own, renamed over a regular file or nothing, never through
  // a link.
  const std::filesystem::path folder = file.parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    return fail("can not write '" + file.string() + "': the folder '" + folder.string() + "' does not exist");
  const Framework::AtomicFile::Result result =
      Framework::AtomicFile::Write(Framework::FileIo::System(), file.string(), png);
  if (!result.Ok()) return fail(result.message);
  return true;
}

}  // namespace Zavrin::Gl::PngWriter
