#pragma once

#include <string>

namespace Engine {

/// An image the renderer looks up by name (an asset path or a render texture's name).
struct Texture {
  std::string name;
  int width = 0;  // pixels
  int height = 0;
};

}  // namespace Engine
