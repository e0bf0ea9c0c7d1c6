#pragma once

#include "app/gl/image/PixelImage.h"

namespace Zavrin::Gl {

/// The back buffer of the default framebuffer as it is now (draw first, capture, then swap),
/// rows top to bottom, opaque.
PixelImage CaptureBackBuffer(int width, int height);

}  // namespace Zavrin::Gl
