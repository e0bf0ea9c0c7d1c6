/*
 * Turns unit-square triangles into coloured vertices in screen pixels and groups them into draws,
 * each a contiguous run of one shared vertex list.
 */
#include "app/gl/ui/UiBatch.h"

#include "app/gl/ui/FillGeometry.h"

namespace Zavrin::Gl {

void UiBatch::Clear() {
  m_Vertices.clear();
  m_Draws.clear();
}

void UiBatch::Add(unsigned texture, const std::vector<Engine::Vec2>& unitTriangles, const Engine::Rect& rect,
                  const Engine::Vec4& color, const Engine::Vec4& uvRect, bool flipV) {
  if (unitTriangles.empty()) return;
  // The zero-sized uvRect puts every vertex on the one flat texel; the nested call skips this
  // branch because its texture is no longer 0.
  if (texture == 0 && m_FlatTexture != 0) {
    texture = m_FlatTexture;
    Add(texture, unitTriangles, rect, color, {m_FlatUv.x, m_FlatUv.y, 0.0f, 0.0f});
    return;
  }
  // Only the last draw can grow, so textures A, B, A give three draws and keep the painting order.
  if (m_Draws.empty() || m_Draws.back().texture != texture) {
    m_Draws.push_back(UiDraw{texture, static_cast<int>(m_Vertices.size()), 0});
  }
  for (const Engine::Vec2& unit : unitTriangles) {
    const Engine::Vec2 position = rect.min + unit * rect.size;
    const float v = flipV ? 1.0f - unit.y : unit.y;
    m_Vertices.push_back(UiVertex{position.x, position.y, uvRect.x + unit.x * uvRect.z,
                                  uvRect.y + v * uvRect.w, color.r, color.g, color.b, color.a});
  }
  m_Draws.back().count += static_cast<int>(unitTriangles.size());
}

void UiBatch::AddRect(const Engine::Rect& rect, const Engine::Vec4& color) {
  static const std::vector<Engine::Vec2> quad = FullQuad();
  Add(0, quad, rect, color);
}

}  // namespace Zavrin::Gl
