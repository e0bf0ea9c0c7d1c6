#pragma once

#include <filesystem>
#include <string>

#include "app/gl/image/PixelImage.h"

namespace Zavrin::Gl {

/// PNG encoding of RGBA images (8 bits per channel, no interlace) through stb.
namespace PngWriter {
/// The bytes of the PNG file; empty when the image is empty or does not compress.
std::string Encode(const PixelImage& image);
/// Writes the PNG to `file`, replacing it in one step (a temporary file beside it is renamed
/// over it). False with the reason in `error`.
bool WriteFile(const PixelImage& image, const std::filesystem::path& file, std::string* error);
}  // namespace PngWriter

}  // namespace Zavrin::Gl
