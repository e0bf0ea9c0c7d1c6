#include "engine/core/Math.h"

#include <cmath>

namespace Engine {

Quat EulerToQuat(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3Right);
  const Quat qy = glm::angleAxis(r.y, Vec3Up);
  const Quat qz = glm::angleAxis(r.z, Vec3Forward);
  return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Vec3 QuatToEuler(const Quat& q) {
  // Inverse of qy * qx * qz: read the rotated basis.
  const Mat4 m = glm::mat4_cast(glm::normalize(q));
  // m[col][row]; forward = m[2], up = m[1], right = m[0].
  const float sx = -m[2][1];
  const float x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat{1, 0, 0, 0};
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3Forward, f);
  if (glm::length(r) < 1e-6f) r = Vec3Right;
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 basis;
  basis[0] = r;
  basis[1] = u;
  basis[2] = f;
  return glm::normalize(glm::quat_cast(basis));
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

}  // namespace Engine
