#pragma once

#include "engine/core/Math.h"

namespace Engine {

/// An axis-aligned rectangle; y grows upward (origin at the bottom left, as on screen).
struct Rect {
  Vec2 min{0.0f};
  Vec2 size{0.0f};

  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  /// Edges included, so a point on the border of two widgets hits both.
  bool Contains(const Vec2& point) const {
    const Vec2 max = Max();
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace Engine
