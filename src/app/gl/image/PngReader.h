#pragma once

#include <string>
#include <string_view>

#include "app/gl/image/PixelImage.h"

namespace Zavrin::Gl {

/// PNG decoding through stb: any PNG becomes 8-bit RGBA, rows top to bottom.
namespace PngReader {
/// False with the reason in `error` when the bytes are not a PNG stb can read.
bool Decode(std::string_view bytes, PixelImage& out, std::string* error);
}  // namespace PngReader

}  // namespace Zavrin::Gl
