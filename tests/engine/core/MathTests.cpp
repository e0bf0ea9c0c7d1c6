/*
 * Checks the engine's math helpers on ordinary values and on the inputs that tend to break them:
 * NaN, infinities, empty ranges, zero lengths and vectors too short to have a direction. The
 * common rule is that such input gives a defined result, such as the lower bound, zero or the
 * identity rotation, and not a NaN that spreads into later sums. Results that are picked or fixed
 * are compared exactly, while most computed ones get a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Math.h"

namespace Engine {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

TEST(MathTest, ClampKeepsValuesInsideAndStopsNaN) {
  struct Case {
    float value, min, max, expected;
  };
  // NaN fails every ordinary comparison, so a clamp must be written with care to give the minimum
  // for it, here -10. Infinities land on the nearer bound.
  const Case cases[] = {
      {5.0f, 0.0f, 10.0f, 5.0f},   {-3.0f, -2.0f, 6.0f, -2.0f}, {22.5f, -10.0f, 22.0f, 22.0f},
      {NaN, -10.0f, 6.0f, -10.0f}, {Inf, 0.0f, 1.0f, 1.0f},     {-Inf, 0.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Clamp(c.value, c.min, c.max), c.expected) << c.value;
  }
  EXPECT_EQ(Clamp(7, 0, 5), 5);
  EXPECT_EQ(Clamp(-1, 0, 5), 0);
  EXPECT_EQ(Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Clamp01(NaN), 0.0f);
}

TEST(MathTest, LerpClampsItsParameterAndInverseLerpUndoesIt) {
  EXPECT_FLOAT_EQ(Lerp(0.2f, 1.0f, 0.5f), 0.6f);
  EXPECT_FLOAT_EQ(Lerp(0.0f, 1.0f, 1.7f), 1.0f);  // a fade that overshot its duration
  // The range runs downwards and the parameter -1 is clamped to 0, which gives the start value 4,
  // not the smaller end.
  EXPECT_FLOAT_EQ(Lerp(4.0f, 2.0f, -1.0f), 4.0f);
  EXPECT_FLOAT_EQ(LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
  // Braces do not shield commas from the preprocessor, so a brace-built vector needs its own
  // parentheses inside the macro.
  EXPECT_EQ(Lerp(Vec3{0, 0, 0}, Vec3{10, -10, 2}, 0.5f), (Vec3{5, -5, 1}));
  EXPECT_FLOAT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  // (9 - 2) / (4 - 2) is 3.5, clamped to 1.
  EXPECT_FLOAT_EQ(InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  EXPECT_FLOAT_EQ(InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);  // empty range: no division by zero
}

TEST(MathTest, MoveTowardsStopsAtTheTarget) {
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
  // A full step would reach 1.15; the result stops at the target.
  EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
}

TEST(MathTest, ApproximatelyAllowsAFewFloatStepsOnly) {
  EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
  // Floats near 1000 lie about 0.00006 apart, so these differ by two steps. A gap of 1e-4 is
  // refused near 0 below, so the tolerance has to grow with the values.
  EXPECT_TRUE(Approximately(1000.0f, 1000.0001f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_FALSE(Approximately(0.0f, 1e-4f));
}

TEST(MathTest, AnglesWrapToTheShortestWay) {
  struct Case {
    float current, target, delta;
  };
  // From 350 to 10 the plain difference is -340, and one full turn added gives 20. Exactly half a
  // turn comes out as +180, and whole turns in the input, such as -720, drop out.
  const Case cases[] = {{10.0f, 30.0f, 20.0f},
                        {350.0f, 10.0f, 20.0f},
                        {10.0f, 350.0f, -20.0f},
                        {0.0f, 180.0f, 180.0f},
                        {-720.0f, 45.0f, 45.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
  }
  EXPECT_NEAR(Repeat(7.5f, 2.0f), 1.5f, 1e-6f);
  // Negative input wraps up into the range, -0.5 + 2 = 1.5, where std::fmod would keep the sign
  // and give -0.5.
  EXPECT_NEAR(Repeat(-0.5f, 2.0f), 1.5f, 1e-6f);
  EXPECT_EQ(Repeat(3.0f, 0.0f), 0.0f);
}

TEST(MathTest, DirectionsOfShortVectorsAreZeroNotNaN) {
  EXPECT_EQ(Normalized(Vec3{0, 3, 4}), (Vec3{0, 0.6f, 0.8f}));
  EXPECT_EQ(Normalized(Vec3{0}), Vec3Zero);
  // Not zero, but below the length at which a direction still counts.
  EXPECT_EQ(Normalized(Vec3{1e-7f, 0, 0}), Vec3Zero);
  EXPECT_EQ(Normalized(Vec3{NaN, 0, 0}), Vec3Zero);
  EXPECT_EQ(Normalized(Vec3{Inf, 0, 0}), Vec3Zero);
}

TEST(MathTest, AngleBetweenDirectionsAndItsSign) {
  EXPECT_NEAR(Angle(Vec3Forward, Vec3Right), 90.0f, 1e-4f);
  EXPECT_NEAR(Angle(Vec3Forward, -Vec3Forward), 180.0f, 1e-3f);
  // The length of 5 must not affect the angle.
  EXPECT_NEAR(Angle(Vec3Forward, Vec3{0, 0, 5}), 0.0f, 1e-3f);
  EXPECT_EQ(Angle(Vec3Zero, Vec3Up), 0.0f);
  EXPECT_NEAR(SignedAngle(Vec3Forward, Vec3Right, Vec3Up), 90.0f, 1e-4f);
  EXPECT_NEAR(SignedAngle(Vec3Forward, -Vec3Right, Vec3Up), -90.0f, 1e-4f);
  // The sign agrees with the rotation EulerToQuat makes about the same axis.
  const Vec3 turned = EulerToQuat({0, 30, 0}) * Vec3Forward;
  EXPECT_NEAR(SignedAngle(Vec3Forward, turned, Vec3Up), 30.0f, 1e-3f);
}

TEST(MathTest, LookRotationOfNoUsableDirectionIsIdentity) {
  const Quat turned = LookRotation(Vec3Right);
  EXPECT_NEAR(glm::length(turned * Vec3Forward - Vec3Right), 0.0f, 1e-5f);
  for (const Vec3& bad : {Vec3{0}, Vec3{NaN, 0, 1}, Vec3{Inf, 0, 0}, Vec3{1e-8f, 0, 0}}) {
    const Quat q = LookRotation(bad);
    EXPECT_EQ(q, QuatIdentity) << bad.x << " " << bad.y << " " << bad.z;
  }
  // An unusable up vector does not spoil a usable direction: the result still faces right and
  // keeps Vec3Up upright.
  const Quat withBadUp = LookRotation(Vec3Right, Vec3{NaN, 1, 0});
  EXPECT_NEAR(glm::length(withBadUp * Vec3Forward - Vec3Right), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(withBadUp * Vec3Up - Vec3Up), 0.0f, 1e-5f);
}

TEST(MathTest, ConstantsMatchTheirMeaning) {
  EXPECT_NEAR(std::sin(90.0f * Deg2Rad), 1.0f, 1e-6f);
  EXPECT_NEAR(Pi * Rad2Deg, 180.0f, 1e-4f);
  EXPECT_EQ(QuatIdentity * Vec3(1, 2, 3), Vec3(1, 2, 3));
  EXPECT_EQ(Vec3One, (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace Engine
