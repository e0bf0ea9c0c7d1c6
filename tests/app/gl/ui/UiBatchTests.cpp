/*
 * Feeds quads and triangle lists to a UiBatch and reads back its vertices and draws. Vertices pile
 * up in the order added, and a draw is a run of them with one texture, so order decides how many
 * draws result.
 */
#include <gtest/gtest.h>

#include "app/gl/ui/FillGeometry.h"
#include "app/gl/ui/UiBatch.h"

namespace Zavrin::Gl {
namespace {

using Engine::Rect;
using Engine::Vec4;

// Each quad is six vertices: two flat ones fill 0 to 11, two with texture 7 fill 12 to 23, and the
// last flat one starts at 24, 30 in all.
TEST(UiBatch, NeighboursWithTheSameTextureShareOneDraw) {
  UiBatch batch;
  const Rect rect{{10, 20}, {100, 50}};
  batch.AddRect(rect, Vec4(1, 0, 0, 1));
  batch.AddRect(rect, Vec4(0, 1, 0, 0.5f));  // another colour, still flat
  batch.Add(7, FullQuad(), rect, Vec4(1));   // a text texture
  batch.Add(7, FullQuad(), rect, Vec4(1));
  batch.AddRect(rect, Vec4(1));
  // The texture differs from the last draw's, so opening a draw before looking at the list would
  // leave a fourth, empty one.
  batch.Add(7, {}, rect, Vec4(1));  // nothing visible: no draw
  ASSERT_EQ(batch.Draws().size(), 3u);
  EXPECT_EQ(batch.Draws()[0].texture, 0u);
  EXPECT_EQ(batch.Draws()[0].count, 12);
  EXPECT_EQ(batch.Draws()[1].texture, 7u);
  EXPECT_EQ(batch.Draws()[1].first, 12);
  EXPECT_EQ(batch.Draws()[2].first, 24);
  EXPECT_EQ(batch.Vertices().size(), 30u);
  batch.Clear();
  EXPECT_TRUE(batch.Draws().empty());
  EXPECT_TRUE(batch.Vertices().empty());
}

TEST(UiBatch, FlatColourDrawnWithTheAtlasWhiteJoinsTheTextsAroundIt) {
  UiBatch batch;
  // Must come before the flat quads are added: from here on texture 0 is drawn as texture 9,
  // sampled at this one point.
  batch.SetFlatTexture(9, {0.25f, 0.75f});
  const Rect rect{{0, 0}, {10, 10}};
  batch.AddRect(rect, Vec4(1, 0, 0, 1));
  batch.Add(9, FullQuad(), rect, Vec4(1), {0.5f, 0.5f, 0.1f, 0.1f});
  batch.Add(0, FullQuad(), rect, Vec4(0, 1, 0, 1));  // a plain image
  batch.Add(4, FullQuad(), rect, Vec4(1));           // a camera's picture breaks the run
  ASSERT_EQ(batch.Draws().size(), 2u);
  EXPECT_EQ(batch.Draws()[0].texture, 9u);
  EXPECT_EQ(batch.Draws()[0].count, 18);
  // Vertices 0 to 5 are the first flat quad and 12 to 17 the plain image; 6 to 11 belong to the
  // text and keep their own coordinates.
  for (int i : {0, 1, 2, 3, 4, 5, 12, 17}) {  // every corner of the flat quads samples the white texel
    EXPECT_FLOAT_EQ(batch.Vertices()[i].u, 0.25f);
    EXPECT_FLOAT_EQ(batch.Vertices()[i].v, 0.75f);
  }
}

TEST(UiBatch, MapsUnitPointsIntoTheRectAndTheUvRect) {
  UiBatch batch;
  const std::vector<Engine::Vec2> corners{{0, 0}, {1, 1}, {0, 1}};
  batch.Add(3, corners, Rect{{10, 20}, {100, 50}}, Vec4(0.5f), {0.25f, 0.5f, 0.5f, 0.5f});
  batch.Add(3, corners, Rect{{0, 0}, {10, 10}}, Vec4(1), {0, 0, 1, 1}, true);
  const auto& v = batch.Vertices();
  ASSERT_EQ(v.size(), 6u);
  // The point (1,1) lands at 10 + 1 * 100 = 110 and 20 + 1 * 50 = 70, and samples u 0.25 + 0.5 =
  // 0.75 and v 0.5 + 0.5 = 1.
  EXPECT_FLOAT_EQ(v[1].x, 110);
  EXPECT_FLOAT_EQ(v[1].y, 70);
  EXPECT_FLOAT_EQ(v[0].u, 0.25f);
  EXPECT_FLOAT_EQ(v[0].v, 0.5f);
  EXPECT_FLOAT_EQ(v[1].u, 0.75f);
  EXPECT_FLOAT_EQ(v[1].v, 1.0f);
  EXPECT_FLOAT_EQ(v[0].a, 0.5f);
  // Top-row-first images: the top of the rectangle samples row 0.
  EXPECT_FLOAT_EQ(v[3].v, 1.0f);
  // The second Add starts at vertex 3, and its last argument turns v over: the point (0,0) samples
  // v 1 and (0,1) samples v 0.
  EXPECT_FLOAT_EQ(v[5].v, 0.0f);
}

}  // namespace
}  // namespace Zavrin::Gl
