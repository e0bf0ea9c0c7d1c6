/*
 * Converts rotations between Euler angles, quaternions and look directions, and supplies the
 * vector, angle and scalar helpers used with them. The functions keep no state and build on one
 * another: Angle relies on Normalized returning an exact zero vector for an unusable direction,
 * and DeltaAngle gets its range from Repeat, which ends in Clamp.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

Quat EulerToQuat(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3Right);
  const Quat qy = glm::angleAxis(r.y, Vec3Up);
  const Quat qz = glm::angleAxis(r.z, Vec3Forward);
  // Quaternion products apply the rightmost factor first, hence z, then x, then y. QuatToEuler
  // depends on this order.
  return qy * qx * qz;
}

namespace {
// std::fmod keeps the sign of its input, so -90 stays -90 and becomes 270 by the first correction.
// A tiny negative angle plus 360 can round to exactly 360, which the second correction turns into
// 0.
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
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
  float y = 0.0f;
  float z = 0.0f;
  // Beyond about 89.2 degrees of pitch, y and z turn about nearly the same axis and can't be told
  // apart. The other branch leaves z at 0 and puts the whole turn into y.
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
  if (!(len >= 1e-6f) || !std::isfinite(len)) return QuatIdentity;  // no direction, or NaN
  // The nested call uses the default up, which is finite, so this recurses once at most.
  if (!std::isfinite(up.x) || !std::isfinite(up.y) || !std::isfinite(up.z)) return LookRotation(forward);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // Looking along `up` leaves no sideways direction, so +Z stands in for it. If `forward` lies
  // along Z as well, the next line falls back to +X.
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
  // The second test prevents a division by zero when the points coincide and maxDelta is negative.
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

namespace {
// Shorter vectors have no reliable direction.
constexpr float MinDirectionLength = 1e-5f;
}  // namespace

Vec3 Normalized(const Vec3& v) {
  const float len = glm::length(v);
  if (!std::isfinite(len) || len < MinDirectionLength) return Vec3Zero;
  return v / len;
}

float Angle(const Vec3& from, const Vec3& to) {
  const Vec3 a = Normalized(from);
  const Vec3 b = Normalized(to);
  if (a == Vec3Zero || b == Vec3Zero) return 0.0f;
  // Rounding can take the dot product of unit vectors slightly outside -1..1, where acos gives
  // NaN.
  return std::acos(Clamp(glm::dot(a, b), -1.0f, 1.0f)) * Rad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  const float angle = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

float Clamp(float value, float min, float max) {
  // Written as a negated comparison because NaN fails `>=` and so ends up at `min`.
  if (!(value >= min)) return min;
  return value > max ? max : value;
}

int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b) {
  const float epsilon = std::numeric_limits<float>::epsilon();
  // The tolerance grows with the values, about 0.001 at 1000, and the epsilon term keeps it above
  // zero near 0.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), epsilon * 8.0f);
}

float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  // floor rounds down, so negative input wraps upward: -90 with length 360 gives -90 + 360 = 270.
  // The clamp catches rounding at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and then
  // becomes -20. Exactly half a turn stays +180.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

}  // namespace Engine
