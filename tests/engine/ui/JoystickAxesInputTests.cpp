/*
 * Pushes one pair of axis values into three sticks at once: one without input names, one bound to
 * the named axes and one held by a finger. The first two must take the values, and the held one
 * must keep its own.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/JoystickAxesInput.h"
#include "engine/ui/VirtualJoystick.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

TEST(JoystickAxesInput, HoldsSticksWithAndWithoutInputNamesButNotOneAFingerHolds) {
  UiTestScene scene;
  Canvas& canvas = scene.MakeCanvas("Canvas");
  auto& plain = scene.MakeImage("Plain", canvas.GetObject(), {100, 100}, {200, 200})
                    .GetObject()
                    .AddComponent<VirtualJoystick>();
  auto& named = scene.MakeImage("Named", canvas.GetObject(), {400, 100}, {200, 200})
                    .GetObject()
                    .AddComponent<VirtualJoystick>();
  named.HorizontalAxis.inputName = std::string(HorizontalInputAxis);
  named.VerticalAxis.inputName = std::string(VerticalInputAxis);
  auto& held = scene.MakeImage("Held", canvas.GetObject(), {700, 100}, {200, 200})
                   .GetObject()
                   .AddComponent<VirtualJoystick>();
  scene.Pointer({800, 200}, true);  // a finger on the centre of the third stick
  ASSERT_TRUE(held.IsHeld());

  // Each axis is clamped on its own: -2 becomes -1 and 0.5 stays. Clamping to the unit circle
  // would give about (0.24, -0.97) instead.
  HoldJoystickAxes(scene.world, 0.5f, -2.0f);
  // The finger stays on the centre, 700 + 100 and 100 + 100, so its zero offset makes the held
  // stick read (0, 0).
  scene.Pointer({800, 200}, true);
  EXPECT_EQ(plain.GetAxes(), Vec2(0.5f, -1.0f));
  EXPECT_EQ(named.GetAxes(), Vec2(0.5f, -1.0f));
  EXPECT_EQ(held.GetAxes(), Vec2(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(scene.ui.GetInput().GetAxis(HorizontalInputAxis), 0.5f);
  EXPECT_FLOAT_EQ(scene.ui.GetInput().GetAxis(VerticalInputAxis), -1.0f);
}

}  // namespace
}  // namespace Engine
