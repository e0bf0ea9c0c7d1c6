/*
 * Draws from Random with fixed seeds and checks the ranges. Whole-number draws must stay below
 * their upper bound, real draws may touch both bounds, and sampled points must lie within the unit
 * shapes, give or take rounding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"

namespace Engine {
namespace {

TEST(RandomTest, WholeNumbersExcludeTheUpperBoundAndReachEveryOtherValue) {
  struct Case {
    int min, max;
  };
  // The spawn draws: items, prey, monsters; a wife's wait; a prey's leg.
  const Case cases[] = {{13001, 13016}, {14001, 14007}, {10003, 10006}, {3, 12}, {52, 120}, {-5, 5}};
  Random random(7);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // The bounds are asserted above, so max - min distinct values means none was skipped: {-5, 5}
    // must yield all ten from -5 to 4.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
  }
  // An empty or reversed whole-number range yields its first argument.
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(9, 2), 9);
}

TEST(RandomTest, RealsStayWithinBothBoundsEvenReversed) {
  Random random(3);
  float lowest = 100.0f;
  float highest = -100.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = random.Range(7.0f, 13.0f);
    ASSERT_GE(v, 7.0f);
    ASSERT_LE(v, 13.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float reversed = random.Range(3.0f, 1.5f);  // an attack interval below 3 seconds
    ASSERT_GE(reversed, 1.5f);
    ASSERT_LE(reversed, 3.0f);
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
  // The draws must come within 0.01 of each end, so a generator stuck in mid-range fails.
  EXPECT_LT(lowest, 7.01f);
  EXPECT_GT(highest, 12.99f);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, PointsInsideTheUnitShapes) {
  Random random(11);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
    ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-6f);
  }
}

}  // namespace
}  // namespace Engine
