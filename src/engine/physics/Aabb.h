/*
 * Holds a box as two opposite corners and derives centre, sizes, overlap and containment tests,
 * and grown or joined boxes from them by value, leaving the box itself unchanged.
 */
#pragma once

#include "engine/core/Math.h"

namespace Engine {

/// An axis-aligned box in world units; the broadphase and collider bounds use it.
struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  Vec3 Center() const { return (min + max) * 0.5f; }
  /// Half size on each axis.
  Vec3 Extents() const { return (max - min) * 0.5f; }
  Vec3 Size() const { return max - min; }
  // Bounds are inclusive, so touching faces count: x ranges 0 to 1 and 1 to 2 overlap.
  bool Overlaps(const Aabb& other) const {
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
           min.z <= other.max.z && max.z >= other.min.z;
  }
  bool Contains(const Vec3& point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
  }
  bool Contains(const Aabb& other) const {
    return other.min.x >= min.x && other.max.x <= max.x && other.min.y >= min.y && other.max.y <= max.y &&
           other.min.z >= min.z && other.max.z <= max.z;
  }
  // Both sides move by the margin, so a width of 2 with margin 0.5 becomes 3.
  Aabb Expanded(float margin) const { return {min - Vec3(margin), max + Vec3(margin)}; }
  Aabb Merged(const Aabb& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
};

}  // namespace Engine
