#pragma once

#include <string>
#include <vector>

namespace Engine {

enum class LightmapsMode { NonDirectional, CombinedDirectional };

/// One baked lightmap: its colour texture and, for directional lightmaps, the direction one.
struct LightmapData {
  std::string lightmapColor;  // texture name
  std::string lightmapDir;    // texture name, "" when not directional
};

/// The baked lighting of the loaded scene. Scene scripts save and restore it as a whole.
struct LightmapSettings {
  std::vector<LightmapData> lightmaps;
  LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
  std::string lightProbes;  // name of the light probe set, "" = none
};

}  // namespace Engine
