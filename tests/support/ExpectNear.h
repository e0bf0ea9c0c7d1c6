#pragma once

#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace Testing {

/// Every component of `actual` within `tolerance` of `expected`; each miss is reported on its own.
inline void ExpectNear(const Engine::Vec3& actual, const Engine::Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Testing
