#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

// The main camera is looked up every frame through the kept answer; switching cameras on and
// off still counts at once, the tag itself too.
TEST(TagSearch, MainCameraFollowsCamerasSwitchedAndRetagged) {
  World world;
  Object& first = world.CreateObject("First");
  Object& second = world.CreateObject("Second");
  first.SetTag(std::string(Camera::MainCameraTag));
  second.SetTag(std::string(Camera::MainCameraTag));
  Camera& firstCamera = first.AddComponent<Camera>();
  Camera& secondCamera = second.AddComponent<Camera>();
  EXPECT_EQ(Camera::GetMain(world), &firstCamera);
  firstCamera.SetEnabled(false);
  EXPECT_EQ(Camera::GetMain(world), &secondCamera);
  firstCamera.SetEnabled(true);
  first.SetTag("Untagged");
  EXPECT_EQ(Camera::GetMain(world), &secondCamera);
  second.SetActive(false);
  EXPECT_EQ(Camera::GetMain(world), nullptr);
}

}  // namespace
}  // namespace Engine
