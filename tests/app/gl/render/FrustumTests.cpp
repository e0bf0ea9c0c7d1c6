#include <gtest/gtest.h>

#include "app/gl/render/Frustum.h"
#include "app/gl/render/PrimitiveMeshes.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Zavrin::Gl {
namespace {

using Engine::Vec3;

TEST(Frustum, KeepsWhatTheCameraMaySeeAndDropsTheRest) {
  Engine::World world;
  Engine::Object& eye = world.CreateObject("Eye");
  eye.GetTransform().SetLocalPosition(Vec3(0.0f, 5.0f, 0.0f));
  Engine::Camera& camera = eye.AddComponent<Engine::Camera>();  // looks along +Z, 60 degrees high
  camera.SetFarClipPlane(100.0f);
  const Frustum frustum(camera.GetProjectionMatrix(16.0f / 9.0f) * camera.GetViewMatrix());
  struct Case {
    Vec3 centre;
    float radius;
    bool seen;
  };
  const Case cases[] = {
      {{0, 5, 10}, 1, true},       // straight ahead
      {{0, 5, -10}, 1, false},     // behind
      {{0, 5, -1}, 1.5f, true},    // reaches over the near plane
      {{60, 5, 10}, 1, false},     // far off to the right
      {{-60, 5, 10}, 1, false},    // and to the left
      {{10, 5, 10}, 1, true},      // inside the wide side of 16:9 (half width 10.3 here)
      {{12.5f, 5, 10}, 1, false},  // just outside it
      {{0, 5, 99.5f}, 1, true},    // at the far plane
      {{0, 5, 102}, 1, false},     // beyond it
      {{0, -20, 30}, 1, false},    // far below the view
      {{0, -20, 30}, 300, true},   // the seabed under everything
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frustum.MaySee(c.centre, c.radius), c.seen)
        << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
  }
}

TEST(Frustum, WorldRadiusGrowsWithTheLargestScaleSoEveryShapeFitsItsSphere) {
  const Engine::Mat4 model =
      glm::scale(glm::translate(Engine::Mat4(1.0f), Vec3(3, 4, 5)), Vec3(120.0f, 1.0f, 2.0f));
  EXPECT_FLOAT_EQ(Frustum::WorldRadius(model, 0.5f), 60.0f);
  for (const char* name : {"box", "sphere", "capsule", "cylinder", "cone", "plane", "quad", "model"}) {
    const float radius = PrimitiveMeshes::BoundingRadius(name);
    for (const MeshVertex& v : PrimitiveMeshes::Build(name).vertices) {
      EXPECT_LE(glm::length(v.position), radius + 1e-5f) << name;
    }
  }
}

}  // namespace
}  // namespace Zavrin::Gl
