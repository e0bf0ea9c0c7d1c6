/*
 * Checks how a voice's pan, spatial blend and position become one gain and a pair of left and
 * right levels from 0 to 255. A table covers flat, spatial and half-blended voices for two
 * listener poses, and a second test covers a maximum distance of 0.
 */
#include "app/audio/VoiceMixLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace Zavrin::App {
namespace {

struct LevelCase {
  const char* name;
  float panStereo;
  float spatialBlend;
  std::optional<Engine::Vec3> position;
  ListenerPose listener;
  float gain;
  int left;
  int right;
};

TEST(VoiceMixLevels, PanAndDistanceByBlend) {
  const ListenerPose origin;
  // The same point at +X is to the right of the default pose but straight ahead of this one, so
  // the sides must follow the listener's facing and not the world axes.
  const ListenerPose facingRight{Engine::Vec3{0.0f}, Engine::Vec3{1.0f, 0.0f, 0.0f}};
  // Spatial gain falls in a straight line over the maximum distance of 100 set below: 25 away
  // gives 0.75 and 300 away stops at 0. A pan of 0.5 leaves the left side 127.5 of 255, rounded to
  // 128. In "half blend", the flat gain of 1 and the spatial gain of 0 at distance 100 average to
  // 0.5.
  const LevelCase cases[] = {
      {"plain 2D", 0.0f, 0.0f, std::nullopt, origin, 1.0f, 255, 255},
      {"2D panned left", -1.0f, 0.0f, std::nullopt, origin, 1.0f, 255, 0},
      {"2D half right", 0.5f, 0.0f, std::nullopt, origin, 1.0f, 128, 255},
      {"2D pan beyond range", 4.0f, 0.0f, std::nullopt, origin, 1.0f, 0, 255},
      {"2D ignores its position", 0.0f, 0.0f, Engine::Vec3{10.0f, 0.0f, 0.0f}, origin, 1.0f, 255, 255},
      {"3D without a position is 2D", -1.0f, 1.0f, std::nullopt, origin, 1.0f, 255, 0},
      {"3D ahead", 0.0f, 1.0f, Engine::Vec3{0.0f, 0.0f, 25.0f}, origin, 0.75f, 255, 255},
      {"3D to the right", 0.0f, 1.0f, Engine::Vec3{50.0f, 0.0f, 0.0f}, origin, 0.5f, 0, 255},
      {"3D to the left", 0.0f, 1.0f, Engine::Vec3{-50.0f, 0.0f, 0.0f}, origin, 0.5f, 255, 0},
      {"3D overhead is centred", 0.0f, 1.0f, Engine::Vec3{0.0f, 20.0f, 0.0f}, origin, 0.8f, 255, 255},
      {"3D beyond max distance", 0.0f, 1.0f, Engine::Vec3{0.0f, 0.0f, 300.0f}, origin, 0.0f, 255, 255},
      {"3D ahead of a listener facing +X", 0.0f, 1.0f, Engine::Vec3{50.0f, 0.0f, 0.0f}, facingRight, 0.5f,
       255, 255},
      {"half blend", 0.0f, 0.5f, Engine::Vec3{100.0f, 0.0f, 0.0f}, origin, 0.5f, 128, 255},
      {"position not finite is 2D", 0.0f, 1.0f, Engine::Vec3{NAN, 0.0f, 0.0f}, origin, 1.0f, 255, 255},
  };
  for (const LevelCase& c : cases) {
    Framework::VoiceParams params;
    params.panStereo = c.panStereo;
    params.spatialBlend = c.spatialBlend;
    params.maxDistance = 100.0f;
    params.position = c.position;
    const MixLevels levels = ComputeMixLevels(params, c.listener);
    EXPECT_NEAR(levels.gain, c.gain, 1e-4f) << c.name;
    EXPECT_EQ(levels.left, c.left) << c.name;
    EXPECT_EQ(levels.right, c.right) << c.name;
  }
}

// Dividing distance by maximum distance would mean 1 / 0 in the first check and 0 / 0 in the
// second, so both answers are pinned: silent away from the listener, full gain exactly on it.
TEST(VoiceMixLevels, AZeroMaxDistanceIsSilentAwayFromTheListener) {
  Framework::VoiceParams params;
  params.spatialBlend = 1.0f;
  params.maxDistance = 0.0f;
  params.position = Engine::Vec3{1.0f, 0.0f, 0.0f};
  EXPECT_EQ(ComputeMixLevels(params, ListenerPose{}).gain, 0.0f);
  params.position = Engine::Vec3{0.0f};
  EXPECT_EQ(ComputeMixLevels(params, ListenerPose{}).gain, 1.0f);
}

}  // namespace
}  // namespace Zavrin::App
