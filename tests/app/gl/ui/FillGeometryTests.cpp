/*
 * Checks the triangles that FillTriangles makes for a partly filled image, given as points in the
 * unit square with y up. Since the same shape can be cut into triangles in many ways, the tests
 * compare no vertex lists: Area measures how much is filled and Covers probes where. The last test
 * goes through an Image and its settings instead of plain arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/gl/ui/FillGeometry.h"

namespace Zavrin::Gl {
namespace {

using Engine::Image;
using Engine::Vec2;
using Method = Image::FillMethod;

/// Signed area of the triangles; positive when each is counter-clockwise.
float Area(const std::vector<Vec2>& triangles) {
  float area = 0.0f;
  // Testing i + 2 against the size, rather than i against size() - 2, keeps an empty list from
  // wrapping the unsigned subtraction.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec2 a = triangles[i + 1] - triangles[i];
    const Vec2 b = triangles[i + 2] - triangles[i];
    // Half the cross product of two edges: (0,0), (1,0), (1,1) gives 0.5 * (1 * 1 - 0 * 1) = 0.5.
    // A clockwise triangle subtracts, so mixed winding shows up as a wrong total.
    area += 0.5f * (a.x * b.y - a.y * b.x);
  }
  return area;
}

/// Whether the point lies inside one of the triangles (edges included).
bool Covers(const std::vector<Vec2>& triangles, Vec2 p) {
  // Positive when c lies to the left of the line from a to b.
  const auto cross = [](Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const float d1 = cross(triangles[i], triangles[i + 1], p);
    const float d2 = cross(triangles[i + 1], triangles[i + 2], p);
    const float d3 = cross(triangles[i + 2], triangles[i], p);
    // A point inside is left of all three edges, which holds only for counter-clockwise triangles.
    // The small tolerance keeps points on an edge from being lost to rounding.
    if (d1 >= -1e-6f && d2 >= -1e-6f && d3 >= -1e-6f) return true;
  }
  return false;
}

// Origin 0 is left or bottom and 1 is right or top for the straight fills. For Radial360 the
// origins go 0 bottom, 1 right, 2 top, 3 left.
TEST(FillGeometry, AreaAndCoverageFollowMethodAmountOriginAndDirection) {
  struct Case {
    const char* name;
    Method method;
    float amount;
    int origin;
    bool clockwise;
    float area;
    Vec2 inside;
    Vec2 outside;
  };
  const Case cases[] = {
      {"horizontal half from the left",
       Method::Horizontal,
       0.5f,
       0,
       true,
       0.5f,
       {0.25f, 0.5f},
       {0.75f, 0.5f}},
      {"horizontal half from the right",
       Method::Horizontal,
       0.5f,
       1,
       true,
       0.5f,
       {0.75f, 0.5f},
       {0.25f, 0.5f}},
      {"vertical quarter from the bottom",
       Method::Vertical,
       0.25f,
       0,
       true,
       0.25f,
       {0.5f, 0.1f},
       {0.5f, 0.4f}},
      {"vertical quarter from the top", Method::Vertical, 0.25f, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
      // From the bottom, clockwise: the lower-left quarter (bottom centre round to the left centre).
      {"radial quarter from the bottom, clockwise",
       Method::Radial360,
       0.25f,
       0,
       true,
       0.25f,
       {0.2f, 0.2f},
       {0.8f, 0.2f}},
      {"radial quarter from the bottom, counter-clockwise",
       Method::Radial360,
       0.25f,
       0,
       false,
       0.25f,
       {0.8f, 0.2f},
       {0.2f, 0.2f}},
      {"radial quarter from the top, clockwise",
       Method::Radial360,
       0.25f,
       2,
       true,
       0.25f,
       {0.8f, 0.8f},
       {0.2f, 0.8f}},
      {"radial eighth from the right, counter-clockwise",
       Method::Radial360,
       0.125f,
       1,
       false,
       0.125f,
       {0.9f, 0.6f},
       {0.9f, 0.4f}},
      {"radial half from the left", Method::Radial360, 0.5f, 3, true, 0.5f, {0.5f, 0.9f}, {0.5f, 0.1f}},
      {"radial three quarters", Method::Radial360, 0.75f, 0, true, 0.75f, {0.8f, 0.8f}, {0.8f, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The radial eighth from the right, for example, sweeps 45 degrees up to the corner:
    // (0.5,0.5), (1,0.5), (1,1) has area 0.5 * 0.5 * 0.5 = 0.125. It holds (0.9,0.6) but not
    // (0.9,0.4).
    const std::vector<Vec2> triangles = FillTriangles(c.method, c.amount, c.origin, c.clockwise);
    EXPECT_NEAR(Area(triangles), c.area, 1e-4f);
    EXPECT_TRUE(Covers(triangles, c.inside));
    EXPECT_FALSE(Covers(triangles, c.outside));
    // Radial slices reach out to the edges of the square, but no vertex may go past them.
    for (const Vec2& p : triangles) {
      EXPECT_GE(p.x, -1e-6f);
      EXPECT_LE(p.x, 1.0f + 1e-6f);
      EXPECT_GE(p.y, -1e-6f);
      EXPECT_LE(p.y, 1.0f + 1e-6f);
    }
  }
}

TEST(FillGeometry, EmptyAndFullAmountsAndOutOfRangeValues) {
  for (Method method : {Method::Horizontal, Method::Vertical, Method::Radial360}) {
    EXPECT_TRUE(FillTriangles(method, 0.0f, 0, true).empty());
    EXPECT_TRUE(FillTriangles(method, -3.0f, 0, true).empty());
    // NaN is neither below nor above zero, so a plain comparison with 0 would not catch it.
    EXPECT_TRUE(FillTriangles(method, std::nanf(""), 0, true).empty());
    EXPECT_NEAR(Area(FillTriangles(method, 1.0f, 0, true)), 1.0f, 1e-5f);
    // Amounts above 1 count as 1. Origin 2 is no side of a straight fill, and a full one must
    // still cover everything.
    EXPECT_NEAR(Area(FillTriangles(method, 7.0f, 2, false)), 1.0f, 1e-5f);
  }
}

TEST(FillGeometry, ImageFollowsItsSettingsAndASimpleImageIsWhole) {
  Image image;
  image.SetFillAmount(0.5f);
  EXPECT_NEAR(Area(FillTriangles(image)), 1.0f, 1e-5f);  // Simple ignores the fill amount
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Method::Radial360);
  image.SetFillAmount(0.25f);
  EXPECT_NEAR(Area(FillTriangles(image)), 0.25f, 1e-4f);
}

}  // namespace
}  // namespace Zavrin::Gl
