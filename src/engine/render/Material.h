#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Engine {

/// How a surface is drawn. A value: renderers hold materials through shared pointers, so
/// two renderers share a material only when they were given the same one (see Renderer).
struct Material {
  static constexpr int RenderQueueGeometry = 2000;
  static constexpr int RenderQueueTransparent = 3000;  // and above: drawn back to front, blended

  std::string name;
  Vec4 color{1.0f};              // multiplies the texture; alpha used by transparent queues
  std::string mainTexture;       // texture name ("" = plain colour); a RenderTexture's name shows its camera
  Vec2 mainTextureOffset{0.0f};  // texture units, added to the mesh's UVs
  Vec2 mainTextureScale{1.0f};
  std::string shader = "Standard";
  int renderQueue = RenderQueueGeometry;

  bool IsTransparent() const { return renderQueue >= RenderQueueTransparent; }
  void SetTransparent(bool transparent) {
    renderQueue = transparent ? RenderQueueTransparent : RenderQueueGeometry;
  }
};

}  // namespace Engine
