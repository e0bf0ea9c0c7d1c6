#include <gtest/gtest.h>

#include <vector>

#include "app/gl/ui/AtlasPacker.h"

namespace Zavrin::Gl {
namespace {

struct Placed {
  int x, y, w, h;
};

bool Overlap(const Placed& a, const Placed& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AtlasPacker, PlacesRectanglesApartInsideUntilFullAndAgainAfterAReset) {
  AtlasPacker packer(100, 50, 1);
  std::vector<Placed> placed;
  const int sizes[][2] = {{40, 10}, {40, 20}, {30, 5}, {60, 10}, {99, 10}, {10, 10}, {5, 30}};
  for (const auto& size : sizes) {
    const auto slot = packer.Place(size[0], size[1]);
    if (!slot) break;
    placed.push_back({slot->x, slot->y, size[0] + 1, size[1] + 1});  // with its padding
  }
  // Shelves at y 0, 21 and 32 (each its tallest plus the padding); the 10 x 10 would need
  // a fourth shelf at 43, which ends below the atlas.
  ASSERT_EQ(placed.size(), 5u);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_LE(placed[i].x + placed[i].w - 1, 100);
    EXPECT_LE(placed[i].y + placed[i].h - 1, 50);
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_FALSE(Overlap(placed[i], placed[j])) << i << " " << j;
  }
  EXPECT_FALSE(packer.Place(101, 1).has_value());  // wider than the atlas
  EXPECT_FALSE(packer.Place(0, 5).has_value());
  packer.Reset();
  const auto again = packer.Place(5, 30);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->x, 0);
  EXPECT_EQ(again->y, 0);
}

}  // namespace
}  // namespace Zavrin::Gl
