#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Scene-wide look: fog and ambient light. Kept by the RenderSystem; scenes set it.
struct RenderSettings {
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;       // exponential modes
  float fogStartDistance = 0.0f;  // linear mode, world units
  float fogEndDistance = 300.0f;
  Vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  std::string skybox;  // material name, "" = clear colour only
};

}  // namespace Engine
