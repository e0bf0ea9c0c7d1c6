/*
 * Checks how a camera maps world points to screen and viewport coordinates and back, and how the
 * main camera is chosen. A table of hand-computed projections runs through one parameterized test
 * in both directions. The remaining tests compare the matrices with the point functions, cast rays
 * through screen points, try degenerate input and switch cameras off. Most calls pass an explicit
 * 200 × 100 screen, so their results do not depend on the render system's own size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "support/ExpectNear.h"

namespace Engine {
namespace {

// Screen points and joystick moves are compared with a looser default.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  ::Testing::ExpectNear(actual, expected, tolerance);
}

// The aspect ratio is 2, so the horizontal half extent is twice the vertical one in the expected
// values below.
constexpr Vec2 Screen{200.0f, 100.0f};

// One row of the projection table. The z of `expectedScreen` is the depth along the camera's view
// direction in world units, not a normalized depth value.
struct ProjectionCase {
  const char* name;
  Vec3 position;
  Vec3 euler;  // degrees
  bool orthographic;
  float fovOrSize;  // vertical field of view, or orthographic half height
  Vec4 viewport;
  Vec2 texture;  // (0, 0): draws to the screen
  Vec3 world;
  Vec3 expectedScreen;
};

// A 200 × 100 screen; a 90° field of view sees ±10 units vertically and ±20 horizontally at
// distance 10.
class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

// Each case builds its own world, so no camera state carries over from one row to the next.
TEST_P(CameraProjection, WorldToScreenPointMatchesTheKnownProjection) {
  const ProjectionCase& c = GetParam();
  World world;
  Object& object = world.CreateObject("Camera");
  object.GetTransform().SetPosition(c.position);
  object.GetTransform().SetEulerAngles(c.euler);
  Camera& camera = object.AddComponent<Camera>();
  camera.SetOrthographic(c.orthographic);
  if (c.orthographic) {
    camera.SetOrthographicSize(c.fovOrSize);
  } else {
    camera.SetFieldOfView(c.fovOrSize);
  }
  camera.SetViewportRect(c.viewport);
  // With a target texture, the camera measures in the texture's pixels and the Screen argument no
  // longer decides the result: the 64 × 32 case expects its centre at (32, 16), not (100, 50).
  if (c.texture.x > 0.0f) {
    camera.SetTargetTexture(world.GetSystem<RenderSystem>().CreateRenderTexture(
        static_cast<int>(c.texture.x), static_cast<int>(c.texture.y)));
  }
  // `screen` keeps its depth in z, which the way back needs: without it a screen point stands for
  // a whole line of world points.
  const Vec3 screen = camera.WorldToScreenPoint(c.world, Screen);
  ExpectNear(screen, c.expectedScreen);
  // And back: the screen point at that depth is the world point.
  ExpectNear(camera.ScreenToWorldPoint(screen, Screen), c.world);
}

const Vec4 Full{0.0f, 0.0f, 1.0f, 1.0f};

// At depth 10 the half width is 20, so x = 10 is halfway from the centre to the edge: 100 + 0.5 ×
// 100 = 150. At depth 20 the half width is 40 and the same x gives 125. In the orthographic case
// the half height is 5 and the half width 10 at any depth, so (5, -5) lands on (150, 0). In
// "MovedAndTurned" the point is 10 ahead and 5 to the right, 5 / 20 of the half width, which gives
// 125 again.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraProjection,
    ::testing::Values(
        ProjectionCase{"Centre", {0, 0, 0}, {0, 0, 0}, false, 90, Full, {}, {0, 0, 10}, {100, 50, 10}},
        ProjectionCase{"Right", {0, 0, 0}, {0, 0, 0}, false, 90, Full, {}, {10, 0, 10}, {150, 50, 10}},
        ProjectionCase{"Up", {0, 0, 0}, {0, 0, 0}, false, 90, Full, {}, {0, 5, 10}, {100, 75, 10}},
        ProjectionCase{
            "LowerLeftCorner", {0, 0, 0}, {0, 0, 0}, false, 90, Full, {}, {-20, -10, 10}, {0, 0, 10}},
        ProjectionCase{
            "FartherIsSmaller", {0, 0, 0}, {0, 0, 0}, false, 90, Full, {}, {10, 0, 20}, {125, 50, 20}},
        ProjectionCase{"Orthographic", {0, 0, 0}, {0, 0, 0}, true, 5, Full, {}, {5, -5, 3}, {150, 0, 3}},
        // Turned to look along +X, the camera's right is -Z.
        ProjectionCase{
            "MovedAndTurned", {0, 0, -10}, {0, 90, 0}, false, 90, Full, {}, {10, 0, -15}, {125, 50, 10}},
        ProjectionCase{"RightHalfViewport",
                       {0, 0, 0},
                       {0, 0, 0},
                       false,
                       90,
                       {0.5f, 0, 0.5f, 1},
                       {},
                       {0, 0, 10},
                       {150, 50, 10}},
        ProjectionCase{
            "TargetTexture", {0, 0, 0}, {0, 0, 0}, false, 90, Full, {64, 32}, {0, 0, 10}, {32, 16, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// Callers can tell a point behind the camera by the sign of z, since its x and y may still look
// like a valid screen position.
TEST(Camera, PointsBehindTheCameraHaveNegativeDepth) {
  World world;
  Camera& camera = world.CreateObject("Camera").AddComponent<Camera>();
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}, Screen).z, 0.0f);
  // Exactly in the camera's plane: finite, never a division by zero.
  const Vec3 inPlane = camera.WorldToScreenPoint({1, 1, 0}, Screen);
  EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
}

// Guards against the matrices and the point functions drifting apart, which would draw objects at
// one place and report them at another. The camera is moved, and turned about two axes, so that a
// wrong multiplication order or sign shows up.
TEST(Camera, MatricesForTheBackendAgreeWithWorldToViewportPoint) {
  World world;
  Object& object = world.CreateObject("Camera");
  object.GetTransform().SetPosition({3, 2, -4});
  object.GetTransform().SetEulerAngles({15, 30, 0});
  Camera& camera = object.AddComponent<Camera>();
  camera.SetFieldOfView(50.0f);
  const float aspect = camera.GetAspect(Screen);
  for (bool orthographic : {false, true}) {
    camera.SetOrthographic(orthographic);
    // The view matrix applies first, then the projection. The aspect is passed in, while
    // WorldToViewportPoint derives its own from Screen; both must agree.
    const Mat4 viewProjection = camera.GetProjectionMatrix(aspect) * camera.GetViewMatrix();
    for (const Vec3 local : {Vec3{0, 0, 5}, Vec3{1, -2, 8}, Vec3{-3, 1, 20}}) {
      const Vec3 world = camera.GetTransform().TransformPoint(local);
      const Vec4 clip = viewProjection * Vec4(world, 1.0f);
      // Dividing by w gives the perspective foreshortening. The result runs from -1 to 1 across
      // the view, hence the × 0.5 + 0.5 below to reach viewport coordinates from 0 to 1.
      const Vec3 ndc = Vec3(clip) / clip.w;
      const Vec3 viewport = camera.WorldToViewportPoint(world, Screen);
      EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f) << "orthographic " << orthographic;
      EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f) << "orthographic " << orthographic;
      EXPECT_GT(ndc.z, -1.0f);
      EXPECT_LT(ndc.z, 1.0f);
    }
  }
}

TEST(Camera, ScreenPointToRayStartsOnTheNearPlaneAndLooksThroughThePoint) {
  World world;
  Object& object = world.CreateObject("Camera");
  object.GetTransform().SetEulerAngles({0, 90, 0});
  Camera& camera = object.AddComponent<Camera>();
  camera.SetFieldOfView(90.0f);
  const ViewRay centre = camera.ScreenPointToRay({100, 50}, Screen);
  ExpectNear(centre.direction, {1, 0, 0});
  // The camera sits at the origin and looks along +X, so the x of the ray's start is its distance
  // from the camera.
  EXPECT_NEAR(centre.origin.x, camera.GetNearClipPlane(), 1e-4f);
  // Along the ray through a screen point lie the world points that project onto it.
  const ViewRay ray = camera.ScreenPointToRay({150, 75}, Screen);
  // 30 is an arbitrary length: a point farther along the ray must project onto the same pixel.
  // Only x and y are compared, because the ray is slanted and starts on the near plane, so the
  // depth is not 30.
  const Vec3 far = ray.origin + ray.direction * 30.0f;
  const Vec3 projected = camera.WorldToScreenPoint(far, Screen);
  EXPECT_NEAR(projected.x, 150.0f, 1e-2f);
  EXPECT_NEAR(projected.y, 75.0f, 1e-2f);
}

TEST(Camera, UsesTheRenderSystemScreenAndSurvivesDegenerateViewports) {
  World world;
  Camera& camera = world.CreateObject("Camera").AddComponent<Camera>();
  // Without a screen argument the camera asks the render system, so the same call must give a new
  // centre as soon as SetScreenSize has run.
  ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), Vec3(RenderSystem::DefaultScreenSize * 0.5f, 10.0f));
  world.GetSystem<RenderSystem>().SetScreenSize(Screen);
  ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {100, 50, 10});

  // A viewport of zero width and height has no aspect ratio and cannot be inverted. The results
  // only have to be finite; no particular position is promised.
  camera.SetViewportRect({0.25f, 0.0f, 0.0f, 0.0f});
  const Vec3 screen = camera.WorldToScreenPoint({1, 1, 10});
  const Vec3 back = camera.ScreenToWorldPoint({10, 10, 10}, Screen);
  for (float v : {screen.x, screen.y, back.x, back.y, back.z}) EXPECT_TRUE(std::isfinite(v));
}

TEST(Camera, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  World world;
  EXPECT_EQ(Camera::GetMain(world), nullptr);
  world.CreateObject("Untagged").AddComponent<Camera>();
  // "Off" is tagged and created before "Main", so a search that ignored the enabled flag would
  // return it first.
  Object& off = world.CreateObject("Off");
  off.SetTag(std::string(Camera::MainCameraTag));
  off.AddComponent<Camera>().SetEnabled(false);
  Object& main = world.CreateObject("Main");
  main.SetTag(std::string(Camera::MainCameraTag));
  Camera& camera = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::GetMain(world), &camera);
  // With the object inactive, the disabled tagged camera and the enabled untagged one remain.
  // Neither may stand in, so the answer is null.
  main.SetActive(false);
  EXPECT_EQ(Camera::GetMain(world), nullptr);
}

}  // namespace
}  // namespace Engine
