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
inline constexpr Vec3 Vec3Zero{0.0f};
inline constexpr Vec3 Vec3One{1.0f};
inline const Quat QuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

/// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat EulerToQuat(const Vec3& degrees);
/// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of EulerToQuat.
Vec3 QuatToEuler(const Quat& rotation);
/// Rotation that turns +Z toward `forward` keeping +Y as close to `up` as possible; identity
/// when `forward` is too short or not finite (an `up` that is not finite counts as +Y).
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3Up);
/// Moves `current` toward `target` by at most `maxDelta`.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Distance(const Vec3& a, const Vec3& b);
/// Unit vector along `v`; the zero vector when `v` is too short to have a direction (or not
/// finite), so a creature standing on its target never gets a NaN heading.
Vec3 Normalized(const Vec3& v);
/// Angle between two directions in degrees, 0..180; 0 when either is too short.
float Angle(const Vec3& from, const Vec3& to);
/// Angle from `from` to `to` in degrees, -180..180, signed by the side of `axis` their cross
/// product lies on: forward to right about +Y is +90.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

// Scalar helpers. Reversed bounds are not swapped; a NaN value clamps to `min`, so a bad
// number stops here instead of travelling on.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
/// a + (b - a) × t with t clamped to 0..1.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
/// Where `value` lies between a and b, clamped to 0..1; 0 when a equals b.
float InverseLerp(float a, float b, float value);
/// Moves `current` toward `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
/// Equal up to a few float steps of their size.
bool Approximately(float a, float b);
/// `t` wrapped into 0..length (length > 0).
float Repeat(float t, float length);
/// Shortest signed difference between two angles in degrees, -180..180.
float DeltaAngle(float current, float target);

}  // namespace Engine
