#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/gl/image/PixelImage.h"

namespace Zavrin::Gl {

/// Reads the picture of a texture asset: "Textures/Sea" is the PNG "Textures/Sea.png" under
/// the asset root, or "Textures/Sea" itself. Paths that leave the root are refused. False with
/// the reason in `error` (missing, outside the root, unreadable, not a PNG).
bool ReadTextureFile(const std::filesystem::path& assetRoot, std::string_view name, PixelImage& out,
                     std::string* error);

}  // namespace Zavrin::Gl
