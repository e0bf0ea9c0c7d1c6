#pragma once

// Vector maths for the whole code base. Conventions: +Y is up, +Z is an object's
// forward, +X its right; angles in the public API are degrees.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 Vec3Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Vec3Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Vec3Right{1.0f, 0.0f, 0.0f};

/// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat EulerToQuat(const Vec3& degrees);
/// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of EulerToQuat.
Vec3 QuatToEuler(const Quat& rotation);
/// Rotation that turns +Z toward `forward` keeping +Y as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3Up);
/// Moves `current` toward `target` by at most `maxDelta`.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Distance(const Vec3& a, const Vec3& b);

}  // namespace Engine
