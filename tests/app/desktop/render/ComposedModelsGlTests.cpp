#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "app/desktop/support/GlTestContext.h"
#include "app/gl/image/PngWriter.h"
#include "app/gl/render/ComposedModels.h"
#include "app/gl/render/SceneRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace Zavrin::Desktop {
namespace {

using Engine::Vec3;
using Engine::Vec4;

constexpr int Width = 640;
constexpr int Height = 360;

// Needs a GL context: runs in app_desktop_ui_drawing (and fails without a display). With
// ZAVRIN_MODELS_PNG set the picture is kept there for a person to look at.
class ComposedModelsGl : public ::testing::TestWithParam<::Testing::GlFlavour> {
 protected:
  void SetUp() override {
    std::string glError;
    ASSERT_TRUE(gl.Open("models test", &glError, GetParam())) << glError;
    renderer = std::make_unique<Gl::SceneRenderer>(ZAVRIN_SOURCE_DIR);
    std::string error;
    ASSERT_TRUE(renderer->Initialize(&error)) << error;
  }

  void TearDown() override {
    if (!gl.IsOpen()) return;
    renderer.reset();  // its GL objects go while the context is current
    gl.Close();
  }

  ::Testing::GlTestContext gl;
  std::unique_ptr<Gl::SceneRenderer> renderer;
};

TEST_P(ComposedModelsGl, EveryModelDrawsInItsSkinWithItsDetailsInAFewDraws) {
  Engine::World world;
  Engine::RenderSystem& render = world.GetSystem<Engine::RenderSystem>();
  const std::shared_ptr<Engine::RenderTexture> picture = render.CreateRenderTexture(Width, Height);
  Engine::Object& eye = world.CreateObject("Camera");
  eye.GetTransform().SetLocalPosition(Vec3(0.0f, 3.0f, -8.0f));
  eye.GetTransform().SetLocalRotation(Engine::LookRotation(Vec3(0.0f, -3.0f, 8.0f)));
  Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
  camera.SetTargetTexture(picture);
  camera.SetBackgroundColor(Vec4(0.04f, 0.16f, 0.27f, 1.0f));
  Engine::Object& sun = world.CreateObject("Sun");
  sun.GetTransform().SetLocalRotation(Engine::EulerToQuat(Vec3(50.0f, 30.0f, 0.0f)));
  sun.AddComponent<Engine::Light>().SetType(Engine::LightType::Directional);
  render.GetRenderSettings().ambientLight = Vec4(0.45f, 0.45f, 0.5f, 1.0f);

  // Four to a row, heads to the left and a little toward the camera.
  const Vec4 skin(0.25f, 0.55f, 0.85f, 1.0f);
  int index = 0;
  for (std::string_view name : Gl::ComposedModels::Names()) {
    Engine::Object& model = world.CreateObject(std::string(name));
    const float x = 2.4f * static_cast<float>(index % 4) - 3.6f;
    const float y = 1.5f - 1.9f * static_cast<float>(index / 4);
    model.GetTransform().SetLocalPosition(Vec3(x, y, 0.0f));
    model.GetTransform().SetLocalRotation(Engine::EulerToQuat(Vec3(0.0f, -120.0f, 0.0f)));
    model.GetTransform().SetLocalScale(Vec3(1.6f));
    Engine::Material material;
    material.color = skin;
    model.AddComponent<Engine::MeshRenderer>(std::string(name)).SetMaterial(material);
    ++index;
  }
  renderer->Render(world, 64, 64);
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Every model's parts join the batches of their primitives: one draw per primitive, level of
  // detail (small spheres and capsules draw coarser: up to two more meshes each) and
  // texturing, however many models.
  EXPECT_LE(renderer->LastDrawCalls(), 10);

  Gl::PixelImage image{Width, Height,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(Width) * Height * 4)};
  // Read through a framebuffer of its own: OpenGL ES can not read a texture directly.
  GLuint reader = 0;
  glGenFramebuffers(1, &reader);
  glBindFramebuffer(GL_FRAMEBUFFER, reader);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         renderer->LookupTexture(picture->GetName()), 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &reader);
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // GL keeps the bottom row first; a picture file keeps the top one first.
  for (int y = 0; y < Height / 2; ++y) {
    for (int x = 0; x < Width * 4; ++x) {
      std::swap(image.rgba[static_cast<std::size_t>(y) * Width * 4 + x],
                image.rgba[static_cast<std::size_t>(Height - 1 - y) * Width * 4 + x]);
    }
  }
  const char* keep = std::getenv("ZAVRIN_MODELS_PNG");
  if (keep != nullptr && GetParam() == ::Testing::GlFlavour::Core33) {
    std::string error;
    EXPECT_TRUE(Gl::PngWriter::WriteFile(image, keep, &error)) << error;
  }

  int blueSkin = 0;
  int black = 0;
  int yellow = 0;
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    const int r = image.rgba[i];
    const int g = image.rgba[i + 1];
    const int b = image.rgba[i + 2];
    colours.insert(static_cast<std::uint32_t>(r << 16 | g << 8 | b));
    if (b > 120 && b > r + 60 && g > r + 30) ++blueSkin;
    if (r < 20 && g < 20 && b < 20) ++black;
    if (r > 180 && g > 140 && b < 110) ++yellow;
  }
  EXPECT_GT(colours.size(), 200u) << "lit and shaded surfaces, not flat cut-outs";
  EXPECT_GT(blueSkin, Width * Height / 20) << "the bodies wear the material colour";
  EXPECT_GT(black, 20) << "the eyes stay black";
  EXPECT_GT(yellow, 100) << "the building's lit windows";
}

INSTANTIATE_TEST_SUITE_P(Contexts, ComposedModelsGl,
                         ::testing::Values(::Testing::GlFlavour::Core33, ::Testing::GlFlavour::Es30),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace Zavrin::Desktop
