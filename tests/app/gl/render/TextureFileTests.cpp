/*
 * Round-trips a small picture through PngWriter, a scratch folder on disk and ReadTextureFile,
 * then checks the ways a read is refused. A refusal has three parts: false is returned, the error
 * text says something, and the image stays empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/gl/image/PngWriter.h"
#include "app/gl/render/TextureFile.h"
#include "support/ScratchFolder.h"

namespace Zavrin::Gl {
namespace {

// Two by two pixels at four bytes each. The last one has alpha 128, so a reader that drops or
// forces alpha to 255 fails the comparison.
PixelImage Checker() {
  PixelImage image;
  image.width = 2;
  image.height = 2;
  image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  return image;
}

TEST(TextureFile, ReadsAPngByItsAssetNameWithOrWithoutTheExtension) {
  Testing::ScratchFolder root("zavrin-textures");
  root.Write("GameMain/Textures/Sea.png", PngWriter::Encode(Checker()));
  for (const char* name :
       {"GameMain/Textures/Sea", "GameMain/Textures/Sea.png", "Assets/GameMain/Textures/Sea"}) {
    PixelImage image;
    std::string error;
    ASSERT_TRUE(ReadTextureFile(root.Path(), name, image, &error)) << name << ": " << error;
    EXPECT_EQ(image.rgba, Checker().rgba) << name;
  }
}

TEST(TextureFile, RefusesWhatIsMissingOutsideTheRootOrNotAPicture) {
  Testing::ScratchFolder root("zavrin-textures");
  root.Write("Textures/Broken.png", "not a png at all");
  Testing::ScratchFolder outside("zavrin-outside");
  // This is a valid PNG, so if it is refused the reason is where it lies and not what it holds.
  outside.Write("Secret.png", PngWriter::Encode(Checker()));
  struct Case {
    std::string name;
    std::string fragment;
  };
  const Case cases[] = {
      {"Textures/Missing", "Missing"},
      {"../" + outside.Path().filename().string() + "/Secret", ""},
      {outside.Path().string() + "/Secret.png", ""},
      {"Textures/Broken", "not a readable PNG"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a picture or message left by an earlier case can't decide this one.
    PixelImage image;
    std::string error;
    EXPECT_FALSE(ReadTextureFile(root.Path(), c.name, image, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(image.Empty()) << c.name;
  }
  PixelImage image;
  std::string error;
  EXPECT_FALSE(ReadTextureFile({}, "Textures/Sea", image, &error));
  EXPECT_NE(error.find("no asset folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace Zavrin::Gl
