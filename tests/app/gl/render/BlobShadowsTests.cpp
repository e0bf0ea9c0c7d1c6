/*
 * Checks where the round shadow under a creature is drawn, how large and how dark, and when it is
 * left out. The fixture builds a street, a camera and a creature carrying a shadow projector; Draw
 * collects the shadow batches for that scene, and the tests change the camera or projector between
 * calls. A separate test reads the alpha of the shadow's generated texture.
 */
#include <gtest/gtest.h>

#include "app/gl/render/BlobShadows.h"
#include "app/gl/render/DrawBatches.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ShadowProjector.h"

namespace Zavrin::Gl {
namespace {

using Engine::Vec3;

// A scene with easy numbers: the street is a box 1 unit high centred at y = -0.5, so its top is at
// y = 0 and the creature at y = 4 is 4 units above it.
class BlobShadowsTest : public ::testing::Test {
 protected:
  BlobShadowsTest() {
    Engine::Object& ground = world.CreateObject("Street");
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.SetLayer(Engine::Layers::NameToLayer("Building"));
    ground.AddComponent<Engine::BoxCollider>().SetSize({100.0f, 1.0f, 100.0f});
    Engine::Object& eye = world.CreateObject("Eye");
    eye.GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
    camera = &eye.AddComponent<Engine::Camera>();
    Engine::Object& body = world.CreateObject("Creature");
    body.GetTransform().SetPosition({2.0f, 4.0f, 3.0f});
    body.GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});
    // A child of the creature with no offset of its own, so the shadow takes its position and
    // scale from the body.
    Engine::Object& marker = world.CreateObject("Shadow", &body);
    marker.SetLayer(Engine::Layers::NameToLayer(Engine::Layers::ShadowLayerName));
    shadow = &marker.AddComponent<Engine::ShadowProjector>();
    shadow->SetSize(2.0f);
    shadow->SetFarDistance(8.0f);
    // Brings the physics world up to date with the positions set above, so that the street's
    // collider is where the test put it before a shadow looks for ground.
    world.GetSystem<Engine::PhysicsWorld>().SyncTransforms();
  }

  // Starts from fresh batches on each call, so a result holds only the shadows of the scene as it
  // is now.
  std::vector<DrawBatch> Draw() {
    DrawBatches batches;
    BlobShadows::Add(world, *camera, camera->GetTransform().GetPosition(), batches);
    return batches.Finish();
  }

  Engine::World world;
  // Both pointers refer to components that live in the world above, so they are valid only as long
  // as their objects are.
  Engine::Camera* camera = nullptr;
  Engine::ShadowProjector* shadow = nullptr;
};

TEST_F(BlobShadowsTest, LiesOnTheSurfaceBelowSizedByTheLargestScaleFadingWithHeight) {
  const std::vector<DrawBatch> drawn = Draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].key, (BatchKey{"plane", std::string(BlobShadows::TextureName), true, false}));
  ASSERT_EQ(drawn[0].instances.size(), 1u);
  const InstanceData& disc = drawn[0].instances[0];
  // Over the street's top by more than the paint on it, on the line of sight through the
  // point below the creature, so it covers the pixels a disc on the street would.
  const Vec3 centre(disc.model[3]);
  EXPECT_NEAR(centre.y, 0.1f, 1e-4f);
  const Vec3 eye = camera->GetTransform().GetPosition();
  // The cross product of two unit vectors is as long as the sine of the angle between them, so
  // zero means one line of sight. From the eye at (0, 10, -10) to (2, 0, 3), a height of 0.1 is
  // reached after 99% of the way, at about (1.98, 0.1, 2.87).
  EXPECT_NEAR(
      glm::length(glm::cross(glm::normalize(centre - eye), glm::normalize(Vec3(2.0f, 0.0f, 3.0f) - eye))),
      0.0f, 1e-5f);
  EXPECT_LT(glm::length(centre - eye), glm::length(Vec3(2.0f, 0.0f, 3.0f) - eye));
  EXPECT_NEAR(glm::length(Vec3(disc.model[0])), 0.6f, 1e-4f);  // 2 x scale 3 over the 10-unit plane
  EXPECT_NEAR(glm::length(Vec3(disc.model[1])), 0.6f, 1e-4f);
  EXPECT_NEAR(disc.model[1][1], 0.6f, 1e-4f);  // lying flat: the plane's up stays up
  // The creature is 4 units up with a reach of 8, so half of the full 0.6 remains: 0.3.
  EXPECT_NEAR(disc.color.a, 0.6f * (1.0f - 4.0f / 8.0f), 1e-4f);
  EXPECT_EQ(Vec3(disc.color), Vec3(0.0f));
}

TEST_F(BlobShadowsTest, AMapCameraLookingStraightDownSeesItLiftedStraightUp) {
  // An orthographic camera's lines of sight are parallel, here straight down, so the lift leaves x
  // and z alone. The camera stands far to the side, so a shift towards its position would show up
  // in both.
  camera->SetOrthographic(true);
  camera->GetTransform().SetPositionAndRotation({-20.0f, 30.0f, 40.0f},
                                                Engine::EulerToQuat({90.0f, 0.0f, 0.0f}));
  const std::vector<DrawBatch> drawn = Draw();
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0].instances.size(), 1u);
  const Vec3 centre(drawn[0].instances[0].model[3]);
  EXPECT_NEAR(centre.x, 2.0f, 1e-4f);
  EXPECT_NEAR(centre.y, 0.1f, 1e-4f);
  EXPECT_NEAR(centre.z, 3.0f, 1e-4f);
}

TEST_F(BlobShadowsTest, NoShadowOutOfReachOnIgnoredLayersOrForACameraThatLeavesThemOut) {
  // The street is 4 units below, beyond a reach of 3. Each setting is put back before the next is
  // tried, so every empty result has a single cause.
  shadow->SetFarDistance(3.0f);
  EXPECT_TRUE(Draw().empty());
  shadow->SetFarDistance(8.0f);
  shadow->SetIgnoreLayers(Engine::Layers::GetMask({"Building"}));
  EXPECT_TRUE(Draw().empty());
  shadow->SetIgnoreLayers(0);
  // Clears just the shadow layer's bit; the camera still sees all other layers.
  camera->SetCullingMask(~Engine::Layers::GetMask({Engine::Layers::ShadowLayerName}));
  EXPECT_TRUE(Draw().empty());
  camera->SetCullingMask(Engine::Layers::Everything);
  shadow->SetEnabled(false);
  EXPECT_TRUE(Draw().empty());
}

TEST(BlobShadowTexture, OpaqueAtTheCentreClearAtTheRim) {
  std::vector<unsigned char> rgba(BlobShadows::TextureSize * BlobShadows::TextureSize * 4);
  BlobShadows::Pixels(rgba.data());
  auto alpha = [&](int x, int y) {
    // Rows are TextureSize pixels of 4 bytes each, and offset 3 is the alpha byte.
    return rgba[(static_cast<std::size_t>(y) * BlobShadows::TextureSize + x) * 4 + 3];
  };
  const int mid = BlobShadows::TextureSize / 2;
  EXPECT_GT(alpha(mid, mid), 240);
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(0, mid), 0);
  // Alpha must fall strictly along the way out, so a disc of even darkness with a hard edge would
  // fail.
  EXPECT_GT(alpha(mid, mid), alpha(mid + 10, mid));
  EXPECT_GT(alpha(mid + 10, mid), alpha(mid + 20, mid));
}

}  // namespace
}  // namespace Zavrin::Gl
