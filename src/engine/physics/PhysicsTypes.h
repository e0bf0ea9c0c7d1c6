#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace Engine {

class Collider;

/// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
  Force,           // newtons, mass-scaled, acts over the next physics step
  Acceleration,    // m/s², ignores mass, acts over the next physics step
  Impulse,         // N·s, mass-scaled, changes the velocity at once
  VelocityChange,  // m/s, ignores mass, changes the velocity at once
};

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Include, Ignore };

/// What a caller asking the same yes-or-no question frame after frame (a creature's ground test)
/// keeps between the asks: the collider that said yes last time, asked first the next time. It
/// only saves the search; the answer is the same with it or without it.
struct QueryHint {
  std::uint32_t slot = std::numeric_limits<std::uint32_t>::max();
};

/// Where the last CharacterController::Move touched something (bit set).
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
  return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

/// One hit of a ray cast. The collider pointer is valid until the collider is disabled or destroyed.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};   // world position of the hit
  Vec3 normal{0.0f};  // unit surface normal at the hit, facing the ray
  float distance = 0.0f;
};

inline constexpr float InfiniteDistance = std::numeric_limits<float>::infinity();
/// Gravity of every rigid body that uses it, m/s².
inline constexpr Vec3 Gravity{0.0f, -9.81f, 0.0f};

}  // namespace Engine
