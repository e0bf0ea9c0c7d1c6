#pragma once

#include "engine/core/Math.h"

namespace Engine {

/// A ray from a camera through a point of the screen.
struct ViewRay {
  Vec3 origin{0.0f};     // on the near clip plane
  Vec3 direction{0.0f};  // unit length
};

}  // namespace Engine
