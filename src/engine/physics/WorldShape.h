#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

namespace Engine {

/// A collider's shape in world space. Spheres and capsules are a segment swept by a radius
/// (a sphere's segment has zero length); a box is a centre, a rotation and half extents.
struct WorldShape {
  enum class Kind { Sphere, Capsule, Box };
  Kind kind = Kind::Sphere;
  Vec3 a{0.0f};  // sphere centre, capsule segment start, box centre
  Vec3 b{0.0f};  // capsule segment end (equals a for a sphere)
  float radius = 0.0f;
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // box only
  Vec3 halfExtents{0.0f};                 // box only

  static WorldShape Sphere(const Vec3& center, float radius);
  static WorldShape Capsule(const Vec3& point0, const Vec3& point1, float radius);
  static WorldShape Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);

  Aabb Bounds() const;
};

/// How far and along which unit normal `moving` must travel to stop overlapping `other`.
/// The normal points away from `other`.
struct Penetration {
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float depth = 0.0f;
};

/// True when the shapes overlap with positive depth; fills `out` then.
bool ComputePenetration(const WorldShape& moving, const WorldShape& other, Penetration& out);
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

/// Distance along the unit `direction` to the first surface point within `maxDistance`, and the
/// normal there. A ray that starts inside the shape does not hit it.
bool RaycastShape(const WorldShape& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
                  float& distance, Vec3& normal);

}  // namespace Engine
