/*
 * Checks how a particle system turns into sphere instances while it plays, and that it adds none
 * once stopped. Burst sets up a world with one system; a test moves time on with Simulate and then
 * calls Draw to collect the batches for that moment.
 */
#include <gtest/gtest.h>

#include "app/gl/render/DrawBatches.h"
#include "app/gl/render/ParticleSprites.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace Zavrin::Gl {
namespace {

struct Burst {
  Engine::World world;
  // Points to the component held by world, so it is valid only as long as this Burst.
  Engine::ParticleSystem* particles = nullptr;

  // The object stands away from the origin, so particles placed around the origin instead of
  // around it would fail the distance check.
  explicit Burst(float scale) {
    Engine::Object& object = world.CreateObject("Hit");
    object.GetTransform().SetLocalPosition({10.0f, 2.0f, 0.0f});
    Engine::ParticleSystemSettings settings;
    settings.duration = 1.0f;
    settings.startLifetime = 0.5f;
    settings.startSize = 1.0f;
    settings.startColor = {1.0f, 0.5f, 0.2f, 0.8f};
    settings.scale = scale;
    particles = &object.AddComponent<Engine::ParticleSystem>(settings);  // plays on awake
  }

  // Starts from empty batches on each call, so one Burst can be drawn at several moments without
  // results adding up.
  std::vector<DrawBatch> Draw() {
    DrawBatches batches;
    ParticleSprites::Add(*particles, Engine::Vec3(0.0f), batches);
    return batches.Finish();
  }
};

TEST(ParticleSprites, APlayingSystemShowsFadingSpheresAroundItsObjectScaledWithIt) {
  for (float scale : {1.0f, 3.0f}) {
    SCOPED_TRACE(scale);
    Burst burst(scale);
    // 0.3 s is within both the lifetime of 0.5 s and the duration of 1 s.
    burst.particles->Simulate(0.3f);
    const std::vector<DrawBatch> drawn = burst.Draw();
    ASSERT_EQ(drawn.size(), 1u);  // one instanced call for the whole effect
    EXPECT_EQ(drawn[0].key, (BatchKey{"sphere", "", true, false}));
    EXPECT_EQ(drawn[0].instances.size(), static_cast<std::size_t>(ParticleSprites::Count));
    for (const InstanceData& particle : drawn[0].instances) {
      const Engine::Vec3 centre(particle.model[3]);
      // Distance and size limits grow with the scale: at 3 a particle may be 6 units away and 1.8
      // wide. The first matrix entry is read as the width.
      EXPECT_LE(glm::length(centre - Engine::Vec3(10.0f, 2.0f, 0.0f)), 2.0f * scale + 1e-4f);
      EXPECT_LE(particle.model[0][0], 0.6f * scale + 1e-4f);
      EXPECT_GT(particle.model[0][0], 0.0f);
      EXPECT_LE(particle.color.a, 0.8f);
      EXPECT_EQ(particle.color.r, 1.0f);
    }
  }
}

TEST(ParticleSprites, AStoppedOrNotYetPlayingSystemShowsNothing) {
  Burst burst(1.0f);
  burst.particles->Stop(true);
  EXPECT_TRUE(burst.Draw().empty());
  burst.particles->Play();
  burst.particles->Simulate(2.0f);  // a loop keeps playing
  EXPECT_FALSE(burst.Draw().empty());
  // Looping is switched off only after the check above has shown that it carries the system past
  // its duration.
  burst.particles->GetMain().loop = false;
  burst.particles->Simulate(2.0f);  // past the duration: stopped
  EXPECT_TRUE(burst.Draw().empty());
}

}  // namespace
}  // namespace Zavrin::Gl
