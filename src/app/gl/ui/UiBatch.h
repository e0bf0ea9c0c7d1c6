#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace Zavrin::Gl {

/// One corner as the UI shader reads it: screen pixels, texture coordinates, colour.
struct UiVertex {
  float x, y;
  float u, v;
  float r, g, b, a;
};

/// One draw call: a run of triangles with the same texture (0: flat colour).
struct UiDraw {
  unsigned texture = 0;
  int first = 0;  // first vertex
  int count = 0;  // vertices
};

/// Collects a frame's UI triangles in drawing order and merges neighbours that use the same
/// texture into one draw, so rows of flat panels, bars and buttons cost one call.
class UiBatch {
 public:
  /// Flat colour is drawn with this texture at this one texture coordinate (a white texel of
  /// the text atlas), so flat panels and texts between them share draws. 0: texture 0.
  void SetFlatTexture(unsigned texture, Engine::Vec2 whiteUv) {
    m_FlatTexture = texture;
    m_FlatUv = whiteUv;
  }
  void Clear();
  /// Triangles given in the unit square of `rect` (pixels): (0, 0) lower left. Texture
  /// coordinates are the unit points mapped into `uvRect` (x, y, width, height), v growing
  /// upward; flipV mirrors them for images stored top row first.
  void Add(unsigned texture, const std::vector<Engine::Vec2>& unitTriangles, const Engine::Rect& rect,
           const Engine::Vec4& color, const Engine::Vec4& uvRect = {0.0f, 0.0f, 1.0f, 1.0f},
           bool flipV = false);
  /// A flat rectangle (texture 0 above means flat colour too).
  void AddRect(const Engine::Rect& rect, const Engine::Vec4& color);

  const std::vector<UiVertex>& Vertices() const { return m_Vertices; }
  const std::vector<UiDraw>& Draws() const { return m_Draws; }

 private:
  std::vector<UiVertex> m_Vertices;
  std::vector<UiDraw> m_Draws;
  unsigned m_FlatTexture = 0;
  Engine::Vec2 m_FlatUv{0.0f};
};

}  // namespace Zavrin::Gl
