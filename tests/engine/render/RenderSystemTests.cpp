/*
 * Checks how the render system gathers cameras and renderers for drawing, how render textures are
 * named and sized, and how the particle clock runs. The fixture builds a small scene in a real
 * world, and tests either query the system directly or hand it a backend that writes down names
 * instead of drawing. Objects, layers, masks and active flags go in, and lists of object names
 * come out, so order matters as much as content. The particle test uses only the world's clock and
 * advances it in fixed steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Engine {
namespace {

// Draws nothing; notes what a front end would draw, camera by camera.
class RecordingBackend : public RenderBackend {
 public:
  // Makes one line for each collected camera, such as "Back: Body", and keeps the order in which
  // the system hands out cameras and renderers, so a test can compare the sequence as plain
  // strings.
  void Render(World& world) override {
    RenderSystem& system = world.GetSystem<RenderSystem>();
    for (Camera* camera : system.CollectCameras()) {
      std::string line = camera->GetObject().GetName() + ":";
      for (Renderer* renderer : system.CollectRenderers(*camera))
        line += " " + renderer->GetObject().GetName();
      frames.push_back(line);
    }
  }
  std::vector<std::string> frames;
};

class RenderSystemTest : public ::testing::Test {
 protected:
  // The layer is set on the object before the component is added. The component type defaults to
  // MeshRenderer, and a test names another only when the kind of renderer matters.
  template <class R = MeshRenderer>
  R& MakeRenderer(const std::string& name, std::string_view layer, Object* parent = nullptr) {
    Object& object = world.CreateObject(name, parent);
    object.SetLayer(Layers::NameToLayer(layer));
    return object.AddComponent<R>();
  }
  Camera& MakeCamera(const std::string& name, std::uint32_t mask, float depth) {
    Camera& camera = world.CreateObject(name).AddComponent<Camera>();
    camera.SetCullingMask(mask);
    camera.SetDepth(depth);
    return camera;
  }

  // Must stay declared before the reference below, which is initialised from it.
  World world;
  RenderSystem& system = world.GetSystem<RenderSystem>();
};

// A renderer is listed when its own and its parents' switches are on and its layer's bit is in the
// camera's mask. The disabled "Hidden" and the one under the inactive folder are left out,
// although their layers match.
TEST_F(RenderSystemTest, CullingMaskChoosesWhatEachCameraDraws) {
  MakeRenderer("Street", "Default");
  MakeRenderer<SkinnedMeshRenderer>("Monster", "Monster");
  MakeRenderer("MonsterMap", "Map");
  MakeRenderer("Hidden", "Default").SetEnabled(false);
  Object& folder = world.CreateObject("Folder");
  MakeRenderer("InactiveMap", "Map", &folder);
  folder.SetActive(false);

  const Camera& main = MakeCamera("Main", Layers::Everything & ~Layers::GetMask({"Map"}), 0.0f);
  const Camera& minimap = MakeCamera("MiniMap", Layers::GetMask({"Map"}), 1.0f);
  const Camera& none = MakeCamera("None", 0u, 2.0f);
  // Collects afresh on each call, so the same lambda can be used again after the folder is
  // switched on.
  const auto names = [&](const Camera& camera) {
    std::vector<std::string> found;
    for (const Renderer* r : system.CollectRenderers(camera)) found.push_back(r->GetObject().GetName());
    return found;
  };
  EXPECT_EQ(names(main), (std::vector<std::string>{"Street", "Monster"}));
  EXPECT_EQ(names(minimap), (std::vector<std::string>{"MonsterMap"}));
  EXPECT_TRUE(names(none).empty());
  EXPECT_TRUE(minimap.DrawsLayer(Layers::NameToLayer("Map")));
  // Layer numbers outside the valid range, -1 below and Count just past the last, must answer
  // false, even for a mask with nearly every bit set.
  EXPECT_FALSE(minimap.DrawsLayer(-1));
  EXPECT_FALSE(main.DrawsLayer(Layers::Count));

  folder.SetActive(true);
  EXPECT_EQ(names(minimap), (std::vector<std::string>{"MonsterMap", "InactiveMap"}));
}

// "SkinPreview" has the greatest depth, 5, yet comes first because it draws into a texture. The
// screen cameras follow by rising depth, -1 before 1, and the disabled one gets no line.
TEST_F(RenderSystemTest, BackendSeesTextureCamerasFirstThenByDepth) {
  MakeRenderer("Body", "Player");
  MakeCamera("Front", Layers::Everything, 1.0f);
  MakeCamera("Back", Layers::Everything, -1.0f);
  Camera& preview = MakeCamera("SkinPreview", Layers::GetMask({"Player"}), 5.0f);
  preview.SetTargetTexture(system.CreateRenderTexture(256, 256));
  MakeCamera("Off", Layers::Everything, 0.0f).SetEnabled(false);

  system.Render();  // no backend headless: nothing to draw, nothing breaks
  RecordingBackend backend;
  system.SetBackend(&backend);
  system.Render();
  EXPECT_EQ(backend.frames, (std::vector<std::string>{"SkinPreview: Body", "Back: Body", "Front: Body"}));
}

TEST_F(RenderSystemTest, RenderTexturesGetDistinctNames) {
  const auto a = system.CreateRenderTexture(128, 64);
  const auto b = system.CreateRenderTexture(128, 64);
  EXPECT_NE(a->GetName(), b->GetName());
  EXPECT_EQ(a->GetWidth(), 128);
  EXPECT_EQ(a->GetHeight(), 64);
  EXPECT_EQ(a->AsTexture().name, a->GetName());
  // Sizes below one pixel are raised to 1, so 0 by -3 gives a 1 by 1 texture.
  const auto empty = system.CreateRenderTexture(0, -3);
  EXPECT_EQ(empty->GetWidth(), 1);
  EXPECT_EQ(empty->GetHeight(), 1);
}

TEST_F(RenderSystemTest, ParticleClockPlaysOnActivationLoopsAndFollowsGameTime) {
  Object& effect = world.CreateObject("HitEffect");
  effect.SetActive(false);
  ParticleSystemSettings settings;
  settings.duration = 0.5f;
  settings.loop = false;
  settings.startLifetime = 0.2f;
  ParticleSystem& particles = effect.AddComponent<ParticleSystem>(settings);
  EXPECT_FALSE(particles.IsPlaying());

  effect.SetActive(true);  // play on awake
  EXPECT_TRUE(particles.IsPlaying());
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  EXPECT_NEAR(particles.GetTime(), 0.2f, 1e-4f);
  world.SetTimeScale(0.0f);
  world.Step(0.02f);
  EXPECT_NEAR(particles.GetTime(), 0.2f, 1e-4f) << "a paused game stops the effect";
  world.SetTimeScale(1.0f);
  // 16 steps add 0.32 s to the 0.2 already played, which makes 0.52, just past the duration.
  for (int i = 0; i < 16; ++i) world.Step(0.02f);
  EXPECT_FALSE(particles.IsPlaying()) << "one cycle without loop";
  EXPECT_TRUE(particles.IsAlive()) << "its last particles still fade";
  // 12 more steps bring the total to 0.76 s, beyond the 0.7 at which the last particle is gone.
  for (int i = 0; i < 12; ++i) world.Step(0.02f);
  EXPECT_FALSE(particles.IsAlive());

  particles.GetMain().loop = true;
  particles.Play();
  // 30 steps are 0.6 s, and with a loop of 0.5 s the clock wraps round to 0.1.
  for (int i = 0; i < 30; ++i) world.Step(0.02f);
  EXPECT_TRUE(particles.IsPlaying());
  EXPECT_NEAR(particles.GetTime(), 0.1f, 1e-3f);
  particles.SetScale(2.5f);
  EXPECT_FLOAT_EQ(particles.GetScale(), 2.5f);

  effect.SetActive(false);  // switched off: stops and clears
  EXPECT_FALSE(particles.IsAlive());
}

}  // namespace
}  // namespace Engine
