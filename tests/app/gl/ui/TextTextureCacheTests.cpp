#include <gtest/gtest.h>

#include <vector>

#include "app/gl/ui/TextTextureCache.h"

namespace Zavrin::Gl {
namespace {

class TextTextureCacheTest : public ::testing::Test {
 protected:
  // Declared before the cache, which reports into them until it is gone.
  std::vector<TextKey> rasterized;
  std::vector<unsigned> released;
  unsigned next = 0;
  TextTextureCache cache{
      [this](const TextKey& key) {
        rasterized.push_back(key);
        return key.text == "broken" ? TextTexture{} : TextTexture{++next, key.pixelSize, key.pixelSize};
      },
      [this](const TextTexture& texture) { released.push_back(texture.texture); }, 3};
};

TEST_F(TextTextureCacheTest, EachOfTextSizeWrapAndAlignmentMakesItsOwnTexture) {
  const TextKey base{"开始游戏", 40, 380, Engine::Text::Alignment::MiddleCenter};
  TextKey otherText = base, otherSize = base, otherWrap = base, otherAlignment = base;
  otherText.text = "退出";
  otherSize.pixelSize = 32;
  otherWrap.wrapWidth = 200;
  otherAlignment.alignment = Engine::Text::Alignment::UpperLeft;
  const unsigned first = cache.Get(base).texture;
  for (const TextKey& key : {otherText, otherSize, otherWrap, otherAlignment}) {
    EXPECT_NE(cache.Get(key).texture, first);
  }
  EXPECT_EQ(cache.Get(base).texture, first);  // the same key again is not rasterised again
  EXPECT_EQ(rasterized.size(), 5u);
  EXPECT_EQ(cache.Size(), 5u);
}

TEST_F(TextTextureCacheTest, UnusedTexturesAreReleasedAfterTheirFramesAndUsedOnesStay) {
  const TextKey kept{"Lv 1", 20, 100};
  const TextKey changing{"进食中... 10.00%", 20, 100};
  const unsigned changingTexture = cache.Get(changing).texture;
  const auto frame = [&] {
    cache.Get(kept);
    cache.EndFrame();
  };
  frame();  // the changing text was used in this first frame
  frame();
  frame();
  EXPECT_TRUE(released.empty());
  frame();  // unused in the last three frames
  EXPECT_EQ(released, std::vector<unsigned>{changingTexture});
  EXPECT_EQ(cache.Size(), 1u);
  cache.Clear();
  EXPECT_EQ(released.size(), 2u);
  EXPECT_EQ(cache.Size(), 0u);
}

TEST_F(TextTextureCacheTest, AFailureIsRememberedNotRetriedEachFrame) {
  const TextKey broken{"broken", 20, 100};
  EXPECT_EQ(cache.Get(broken).texture, 0u);
  cache.EndFrame();
  EXPECT_EQ(cache.Get(broken).texture, 0u);
  EXPECT_EQ(rasterized.size(), 1u);
  cache.Clear();
  EXPECT_TRUE(released.empty());  // nothing to release for a failure
}

}  // namespace
}  // namespace Zavrin::Gl
