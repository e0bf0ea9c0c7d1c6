/*
 * Extracts a view volume's planes from a matrix and tests bounding spheres against them.
 */
#include "app/gl/render/Frustum.h"

#include <algorithm>

namespace Zavrin::Gl {

Frustum::Frustum(const Engine::Mat4& m) {
  // Rows of the matrix; glm stores columns, so row i is (m[0][i], m[1][i], m[2][i], m[3][i]).
  auto row = [&](int i) { return Engine::Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Engine::Vec4 w = row(3);
  // Each clip condition becomes a plane: -w <= x means row 3 + row 0 dotted with the point is at
  // least 0.
  m_Planes = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
  for (Engine::Vec4& plane : m_Planes) {
    const float length = glm::length(Engine::Vec3(plane));
    // Unit normals make the dot product a true distance, comparable with a radius.
    if (length > 0.0f) plane /= length;
  }
}

bool Frustum::MaySee(const Engine::Vec3& centre, float radius) const {
  for (const Engine::Vec4& plane : m_Planes) {
    // One plane with the whole sphere behind it is enough to reject; a sphere outside near a
    // corner may still pass.
    if (glm::dot(Engine::Vec3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

float Frustum::WorldRadius(const Engine::Mat4& model, float localRadius) {
  const float scale = std::max({glm::length(Engine::Vec3(model[0])), glm::length(Engine::Vec3(model[1])),
                                glm::length(Engine::Vec3(model[2]))});
  return localRadius * scale;
}

}  // namespace Zavrin::Gl
