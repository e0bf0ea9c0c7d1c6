#pragma once

#include <memory>

#include "app/desktop/ui/TextRasterizer.h"

namespace Zavrin::Desktop {

/// The UI texts' rasteriser over the font fontconfig finds for Chinese. Without a usable font
/// the texts are drawn as outlines: that is worth one clear warning (and nullptr), not a failure.
std::unique_ptr<TextRasterizer> OpenUiFont();

}  // namespace Zavrin::Desktop
