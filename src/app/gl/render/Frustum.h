#pragma once

#include <array>

#include "engine/core/Math.h"

namespace Zavrin::Gl {

/// The six planes of a camera's view volume, for skipping what it can not see.
class Frustum {
 public:
  /// From projection x view (OpenGL clip conventions: -w <= x, y, z <= w inside).
  explicit Frustum(const Engine::Mat4& viewProjection);

  /// Whether a sphere (world space) may be seen; spheres straddling a plane count as seen.
  bool MaySee(const Engine::Vec3& centre, float radius) const;

  /// A sphere around everything a renderer with this model matrix draws of a mesh whose
  /// local bounding sphere (about the origin) has `localRadius`.
  static float WorldRadius(const Engine::Mat4& model, float localRadius);

 private:
  std::array<Engine::Vec4, 6> m_Planes;  // normal (xyz, pointing inside) and offset; normalised
};

}  // namespace Zavrin::Gl
