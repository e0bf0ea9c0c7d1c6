#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/support/FontConfigScope.h"
#include "app/desktop/support/GlTestContext.h"
#include "app/desktop/support/PlacedWidget.h"
#include "app/desktop/ui/UiFont.h"
#include "app/gl/image/PngWriter.h"
#include "app/gl/ui/UiRenderer.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"

namespace Zavrin::Desktop {
namespace {

using Engine::Vec2;
using Engine::Vec4;
using Pixel = std::array<int, 4>;

constexpr int Width = 320;
constexpr int Height = 180;

// Drawing checks need a GL context: ctest runs them in app_desktop_ui_drawing, under Xvfb (or
// SDL's offscreen driver) with software GL. Without a display they fail, never skip.
class UiRendererGl : public ::testing::TestWithParam<::Testing::GlFlavour> {
 protected:
  void SetUp() override {
    std::string glError;
    ASSERT_TRUE(gl.Open("ui test", &glError, GetParam())) << glError;

    // An offscreen target of its own, so the window's size and pixel format play no part.
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    // A texture of two rows, stored bottom row first as GL keeps a camera's image: blue below, yellow above.
    const std::uint8_t rows[] = {0, 0, 255, 255, 0, 0, 255, 255, 255, 255, 0, 255, 255, 255, 0, 255};
    glGenTextures(1, &preview);
    glBindTexture(GL_TEXTURE_2D, preview);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    std::string error;
    ASSERT_TRUE(renderer->Initialize(&error)) << error;
    world.GetSystem<Engine::RenderSystem>().SetScreenSize({Width, Height});
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
  }

  /// A 64 x 64 picture with mipmaps of its own: red at full size, green at level 1, blue below,
  /// as the texture assets are sampled (trilinear, repeating).
  void MakeLevels() {
    glGenTextures(1, &levels);
    glBindTexture(GL_TEXTURE_2D, levels);
    for (int level = 0, size = 64; size >= 1; ++level, size /= 2) {
      const std::array<std::uint8_t, 4> colour = level == 0   ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                                                 : level == 1 ? std::array<std::uint8_t, 4>{0, 255, 0, 255}
                                                              : std::array<std::uint8_t, 4>{0, 0, 255, 255};
      std::vector<std::uint8_t> texels;
      for (int i = 0; i < size * size; ++i) texels.insert(texels.end(), colour.begin(), colour.end());
      glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  void TearDown() override {
    if (!gl.IsOpen()) return;
    renderer.reset();  // its GL objects go while the context is current
    glDeleteTextures(1, &levels);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
    glDeleteTextures(1, &preview);
    gl.Close();
  }

  Engine::Object& Widget(const std::string& name, Vec2 min, Vec2 size, Engine::Object* parent = nullptr) {
    return ::Testing::PlaceWidget(world, name, parent != nullptr ? *parent : *canvas, min, size);
  }
  Engine::Image& ImageAt(const std::string& name, Vec2 min, Vec2 size, Vec4 color) {
    auto& image = Widget(name, min, size).AddComponent<Engine::Image>();
    image.SetColor(color);
    return image;
  }
  Engine::Text& TextAt(const std::string& text, Vec2 min, Vec2 size) {
    auto& label = Widget("Label", min, size).AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(48);
    label.SetAlignment(Engine::Text::Alignment::MiddleCenter);
    return label;
  }

  /// Draws the UI over black and reads the pixels back (row 0 at the bottom).
  void Draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, Width, Height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->Draw(
        world, Width, Height,
        [this](std::string_view name) {
          if (name == "Levels") return static_cast<unsigned>(levels);
          return name == "Preview" ? static_cast<unsigned>(preview) : 0u;
        },
        [this](unsigned texture) { return texture == levels && levelsMipmapped; });
    pixels.assign(static_cast<std::size_t>(Width) * Height * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  Pixel At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * Width + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  /// Pixels of a region brighter than half, as a mask.
  std::vector<bool> Lit(int x0, int y0, int x1, int y1) const {
    std::vector<bool> mask;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) mask.push_back(At(x, y)[0] > 128);
    return mask;
  }
  static int Count(const std::vector<bool>& mask) {
    int lit = 0;
    for (bool on : mask) lit += on ? 1 : 0;
    return lit;
  }
  static void ExpectColour(Pixel actual, Pixel expected) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], 3) << "channel " << c;
  }

  Engine::World world;
  std::unique_ptr<TextRasterizer> glyphs = OpenUiFont();
  std::optional<Gl::UiRenderer> renderer{std::in_place, glyphs.get()};
  Engine::Object* canvas = nullptr;
  ::Testing::GlTestContext gl;
  GLuint framebuffer = 0;
  GLuint colour = 0;
  GLuint preview = 0;
  GLuint levels = 0;  // see MakeLevels
  bool levelsMipmapped = false;
  std::vector<std::uint8_t> pixels;
};

TEST_P(UiRendererGl, ImagesFillsGroupAlphaAndRawImagesLandOnTheirPixels) {
  ImageAt("Red", {10, 10}, {60, 40}, {1, 0, 0, 1});
  auto& bar = ImageAt("Bar", {80, 10}, {100, 40}, {0, 1, 0, 1});
  bar.SetType(Engine::Image::Type::Filled);
  bar.SetFillAmount(0.5f);
  auto& faded = ImageAt("Faded", {190, 10}, {40, 40}, {0, 0, 1, 1});
  faded.GetObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
  auto& hidden = ImageAt("Hidden", {240, 10}, {40, 40}, {1, 1, 1, 1});
  hidden.GetObject().AddComponent<Engine::ControlButton>().SetVisible(false);
  Widget("Preview", {10, 80}, {40, 80}).AddComponent<Engine::RawImage>().SetTextureName("Preview");
  Widget("Missing", {60, 80}, {40, 80}).AddComponent<Engine::RawImage>().SetTextureName("NotThere");
  Draw();

  ExpectColour(At(40, 30), {255, 0, 0});
  ExpectColour(At(90, 30), {0, 255, 0});   // the filled half of the bar
  ExpectColour(At(170, 30), {0, 0, 0});    // the empty half
  ExpectColour(At(210, 30), {0, 0, 128});  // half the group's alpha
  ExpectColour(At(260, 30), {0, 0, 0});    // a control set invisible is not drawn
  ExpectColour(At(30, 90), {0, 0, 255});   // the bottom row of the texture at the bottom
  ExpectColour(At(30, 150), {255, 255, 0});
  ExpectColour(At(80, 120), {0, 0, 0});  // a texture that is not there draws nothing
  ExpectColour(At(5, 5), {0, 0, 0});
  // The flat images share one draw, the raw image is another.
  EXPECT_EQ(renderer->LastDrawCalls(), 2);
}

TEST_P(UiRendererGl, MipmappedPicturesAreReadFromTheirNearestLevelOthersAsTheirTexturesSay) {
  MakeLevels();
  // 64 texels over 40 pixels: between levels 0 and 1, nearer 1.
  ImageAt("Sprite", {10, 10}, {40, 40}, {1, 1, 1, 1}).SetSprite("Levels");
  Widget("Preview", {100, 10}, {40, 80}).AddComponent<Engine::RawImage>().SetTextureName("Preview");
  Draw();
  const Pixel blended = At(30, 30);  // the texture's own trilinear filter mixes red and green
  EXPECT_GT(blended[0], 40);
  EXPECT_GT(blended[1], 40);
  levelsMipmapped = true;
  Draw();
  ExpectColour(At(30, 30), {0, 255, 0});
  // A camera's picture has no mipmaps: it is still sampled as its texture says, not left black.
  ExpectColour(At(120, 30), {0, 0, 255});
  ExpectColour(At(120, 70), {255, 255, 0});
}

TEST_P(UiRendererGl, ChineseTextIsDrawnAsGlyphsInsideItsRectangle) {
  ImageAt("Panel", {10, 10}, {20, 20}, {0, 0, 1, 1});
  auto& label = TextAt("中", {200, 60}, {100, 100});
  ImageAt("Badge", {40, 10}, {20, 20}, {0, 0, 1, 1});
  Draw();
  const std::vector<bool> middle = Lit(200, 60, 300, 160);
  const int lit = Count(middle);
  EXPECT_GT(lit, 150);                          // strokes of a 48-pixel glyph
  EXPECT_LT(lit, 3000);                         // but not a filled block
  EXPECT_EQ(Count(Lit(0, 0, 190, Height)), 0);  // nothing outside its rectangle
  // Texts and flat colour share the atlas: panel, text and badge are one draw.
  EXPECT_EQ(renderer->LastDrawCalls(), 1);

  // A missing-glyph box would look the same for every character; glyphs do not.
  label.SetText("食");
  Draw();
  EXPECT_NE(Lit(200, 60, 300, 160), middle);
  EXPECT_GT(Count(Lit(200, 60, 300, 160)), 150);
}

TEST_P(UiRendererGl, TextsKeepTheirGlyphsWhenTheAtlasFillsAndStartsAgain) {
  auto& steady = TextAt("中", {200, 60}, {100, 100});
  auto& changing = TextAt("", {0, 0}, {190, 180});
  changing.SetFontSize(150);
  Draw();
  const std::vector<bool> glyph = Lit(200, 60, 300, 160);
  // Each frame a new large text (a counter) takes atlas space, so the atlas fills many times.
  for (int frame = 0; frame < 60; ++frame) {
    changing.SetText(std::to_string(10000 + frame));
    Draw();
    ASSERT_EQ(Lit(200, 60, 300, 160), glyph) << "frame " << frame;
  }
  steady.SetText("");
  Draw();
  EXPECT_EQ(Count(Lit(200, 60, 300, 160)), 0);
}

TEST_P(UiRendererGl, WithoutAnyFontTextsAreOutlinedBoxes) {
  {
    const Testing::FontConfigScope noFonts;
    glyphs = OpenUiFont();
    renderer.emplace(glyphs.get());
    std::string error;
    ASSERT_TRUE(renderer->Initialize(&error)) << error;  // a missing font is no reason to fail
  }
  TextAt("中文", {100, 40}, {120, 100}).SetColor({1, 1, 1, 1});
  Draw();
  ExpectColour(At(100, 90), {255, 255, 255});   // left edge
  ExpectColour(At(219, 90), {255, 255, 255});   // right edge
  ExpectColour(At(160, 40), {255, 255, 255});   // bottom edge
  ExpectColour(At(160, 139), {255, 255, 255});  // top edge
  EXPECT_EQ(Count(Lit(104, 44, 216, 136)), 0);  // nothing inside
}

TEST_P(UiRendererGl, AHudOfBarsARadialFillTheStickAndATipDrawsInOrder) {
  ImageAt("Back", {0, 0}, {Width, Height}, {0.05f, 0.15f, 0.25f, 1});
  auto& hp = ImageAt("HpSlider", {10, 160}, {100, 10}, {0.9f, 0.1f, 0.1f, 1});
  hp.SetType(Engine::Image::Type::Filled);
  hp.SetFillAmount(0.7f);
  auto& cooldown = ImageAt("Cooldown", {250, 10}, {60, 60}, {1, 1, 1, 1});
  cooldown.SetType(Engine::Image::Type::Filled);
  cooldown.SetFillMethod(Engine::Image::FillMethod::Radial360);
  cooldown.SetFillOrigin(2);  // from the top, clockwise: the upper-right quarter first
  cooldown.SetFillAmount(0.25f);
  auto& stick = ImageAt("Joystick", {10, 10}, {80, 80}, {1, 1, 1, 0.2f})
                    .GetObject()
                    .AddComponent<Engine::VirtualJoystick>();
  stick.SetRadius(40.0f);
  stick.SetAxes(1.0f, 0.0f);
  auto& tip = TextAt("恭喜您可以娶老啦~", {100, 90}, {210, 40});
  tip.SetFontSize(18);
  tip.GetObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.8f);
  Draw();

  ExpectColour(At(50, 165), {230, 26, 26});    // the bar's filled part
  ExpectColour(At(100, 165), {13, 38, 64});    // beyond 70%: the background
  ExpectColour(At(295, 55), {255, 255, 255});  // upper-right quarter of the cooldown
  ExpectColour(At(265, 55), {13, 38, 64});     // upper-left is still empty
  // The knob sits at the stick's right edge (full right), not at its centre.
  EXPECT_GT(At(88, 50)[0], 150);
  EXPECT_LT(At(50, 50)[0], 100);
  EXPECT_GT(Count(Lit(100, 90, 310, 130)), 100);  // the tip's glyphs
  // Flat images, the knob and the text all come from one texture.
  EXPECT_EQ(renderer->LastDrawCalls(), 1);

  // For a person to look at: the test registered under Xvfb names a file in the build tree.
  const char* file = std::getenv("ZAVRIN_UI_DRAWING_PNG");
  if (file != nullptr && GetParam() == ::Testing::GlFlavour::Core33) {
    Gl::PixelImage image{Width, Height, std::vector<std::uint8_t>(pixels.size())};
    const std::size_t row = static_cast<std::size_t>(Width) * 4;
    for (int y = 0; y < Height; ++y)
      std::copy_n(pixels.data() + static_cast<std::size_t>(Height - 1 - y) * row, row,
                  image.rgba.data() + y * row);
    std::string error;
    EXPECT_TRUE(Gl::PngWriter::WriteFile(image, file, &error)) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, UiRendererGl,
                         ::testing::Values(::Testing::GlFlavour::Core33, ::Testing::GlFlavour::Es30),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace Zavrin::Desktop
