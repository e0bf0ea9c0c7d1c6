#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/ControlInput.h"
#include "engine/ui/VirtualJoystick.h"
#include "support/ExpectNear.h"

namespace Engine {
namespace {

using UiTest::UiTestScene;

// Screen points and joystick moves are compared with a looser default.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  ::Testing::ExpectNear(actual, expected, tolerance);
}

// A stick of radius 100 whose 200 × 200 rectangle is centred on (200, 200), and a creature
// at the origin facing +Z.
class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest()
      : canvas(scene.MakeCanvas("Canvas")),
        joystick(scene.MakeImage("Joystick", canvas.GetObject(), {100, 100}, {200, 200})
                     .GetObject()
                     .AddComponent<VirtualJoystick>()),
        creature(scene.world.CreateObject("Player")) {
    joystick.SetRadius(100.0f);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.world.Step(0.02f);
  }
  void ExpectAxes(Vec2 expected) {
    EXPECT_NEAR(joystick.HorizontalAxis.GetValue(), expected.x, 1e-4f);
    EXPECT_NEAR(joystick.VerticalAxis.GetValue(), expected.y, 1e-4f);
  }

  UiTestScene scene;
  Canvas& canvas;
  VirtualJoystick& joystick;
  Object& creature;
};

TEST_F(JoystickTest, DragGivesAxesFromTheOffsetClampedToTheUnitCircle) {
  scene.Pointer({200, 200}, true);
  EXPECT_TRUE(joystick.IsHeld());
  ExpectAxes({0, 0});
  struct Case {
    Vec2 pointer;
    Vec2 axes;
  };
  for (const Case& c :
       {Case{{250, 200}, {0.5f, 0}}, Case{{200, 100}, {0, -1}}, Case{{140, 280}, {-0.6f, 0.8f}},
        Case{{400, 400}, {0.70711f, 0.70711f}}, Case{{900, 200}, {1, 0}}}) {
    scene.Pointer(c.pointer, true);  // off the stick: the drag stays with it
    ExpectAxes(c.axes);
  }
  // A second finger cannot take a held stick.
  scene.Pointer({200, 150}, true, 1);
  ExpectAxes({1, 0});
  scene.ui.GetInput().RemovePointer(1);
  scene.Pointer({900, 200}, false);
  EXPECT_FALSE(joystick.IsHeld());
  ExpectAxes({0, 0});

  // On a screen twice the reference size the radius is twice as many pixels.
  canvas.SetReferenceResolution({640, 360});
  scene.Pointer({400, 400}, true);
  scene.Pointer({500, 400}, true);
  ExpectAxes({0.5f, 0});
}

TEST_F(JoystickTest, AxisSpeedsTurnAndMoveTheBoundTransform) {
  joystick.SetTarget(&creature.GetTransform());
  joystick.HorizontalAxis.speed = 90.0f;  // degrees per second
  joystick.VerticalAxis.speed = 2.0f;     // units per second

  joystick.SetAxes(1.0f, 0.0f);
  Frames(50);
  ExpectNear(creature.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(creature.GetTransform().GetPosition(), {0, 0, 0});

  joystick.SetAxes(0.0f, 1.0f);
  Frames(50);
  ExpectNear(creature.GetTransform().GetPosition(), {2, 0, 0});

  // The game halves the forward speed when stamina runs low; half a deflection halves it again.
  joystick.VerticalAxis.speed = 1.0f;
  joystick.SetAxes(0.0f, 0.5f);
  Frames(50);
  ExpectNear(creature.GetTransform().GetPosition(), {2.5f, 0, 0});

  // Paused game time moves nothing; neither does a switched-off stick, which also reads 0.
  scene.world.SetTimeScale(0.0f);
  Frames(10);
  scene.world.SetTimeScale(1.0f);
  joystick.SetActivated(false);
  ExpectAxes({0, 0});
  joystick.SetAxes(1.0f, 1.0f);
  ExpectAxes({0, 0});
  Frames(10);
  ExpectNear(creature.GetTransform().GetPosition(), {2.5f, 0, 0});
  ExpectNear(creature.GetTransform().Forward(), {1, 0, 0});
}

TEST_F(JoystickTest, MovesThroughTheTargetsCharacterControllerSlidingToAWall) {
  scene.world.GetSystem<PhysicsWorld>();
  CharacterController& controller = creature.AddComponent<CharacterController>();
  controller.SetCenter({0, 1, 0});
  Object& wall = scene.world.CreateObject("Wall");
  wall.SetLayer(Layers::NameToLayer("Building"));
  wall.GetTransform().SetPosition({0, 1, 3});
  wall.AddComponent<BoxCollider>().SetSize({10, 4, 1});

  joystick.SetTarget(&creature.GetTransform());
  joystick.VerticalAxis.speed = 2.0f;
  joystick.SetAxes(0.0f, 1.0f);
  Frames(150);  // 6 units of travel asked, 2 possible before the wall
  const float z = creature.GetTransform().GetPosition().z;
  EXPECT_GT(z, 1.5f);
  EXPECT_LE(z, 2.0f + 1e-3f) << "the capsule stops at the wall's face";

  // A disabled controller (a dying creature) holds it still: no direct move either.
  joystick.SetAxes(0.0f, -1.0f);
  controller.SetEnabled(false);
  Frames(25);
  EXPECT_FLOAT_EQ(creature.GetTransform().GetPosition().z, z);
  controller.SetEnabled(true);
  Frames(25);
  EXPECT_NEAR(creature.GetTransform().GetPosition().z, z - 1.0f, 1e-3f);
}

TEST_F(JoystickTest, KeyboardAxesDriveItWhileNoFingerHoldsIt) {
  joystick.HorizontalAxis.inputName = "Horizontal";
  joystick.VerticalAxis.inputName = "Vertical";
  scene.ui.GetInput().SetAxis("Vertical", 1.0f);
  scene.ui.GetInput().SetAxis("Horizontal", -0.25f);
  Frames(1);
  ExpectAxes({-0.25f, 1.0f});
  scene.Pointer({250, 200}, true);
  scene.Pointer({300, 200}, true);
  ExpectAxes({1.0f, 0.0f});  // a finger wins over the keys
  scene.Pointer({300, 200}, false);
  ExpectAxes({-0.25f, 1.0f});
}

TEST_F(JoystickTest, ASticksFormClosedUnderTheFingerLetsGo) {
  joystick.SetTarget(&creature.GetTransform());
  joystick.VerticalAxis.speed = 1.0f;
  scene.Pointer({200, 200}, true);
  scene.Pointer({200, 300}, true);
  ExpectAxes({0, 1});
  canvas.GetObject().SetActive(false);  // the form closes; the finger stays down and lifts later
  scene.Pointer({200, 300}, false);
  scene.ui.GetInput().RemovePointer(0);
  canvas.GetObject().SetActive(true);
  const Vec3 before = creature.GetTransform().GetPosition();
  Frames(10);
  EXPECT_FALSE(joystick.IsHeld());
  ExpectAxes({0, 0});
  ExpectNear(creature.GetTransform().GetPosition(), before);
  // And it takes a new press as usual.
  scene.Pointer({200, 200}, true);
  EXPECT_TRUE(joystick.IsHeld());
}

TEST_F(JoystickTest, DestroyedTargetIsLeftAlone) {
  joystick.SetTarget(&creature.GetTransform());
  joystick.VerticalAxis.speed = 1.0f;
  joystick.SetAxes(0.0f, 1.0f);
  Frames(1);
  scene.world.Destroy(creature);
  Frames(3);  // the sanitizer build catches any touch of the freed object
  EXPECT_EQ(joystick.GetTargetObject(), &creature);  // still bound, never driven
  Object& reborn = scene.world.CreateObject("Player");
  joystick.SetTarget(&reborn.GetTransform());
  Frames(50);
  EXPECT_NEAR(reborn.GetTransform().GetPosition().z, 1.0f, 1e-3f);
}

TEST_F(JoystickTest, FoundByNameWhileActiveAndEnabled) {
  EXPECT_EQ(ControlInput::FindJoystick(scene.world, "Joystick"), &joystick);
  joystick.SetName("Stick");
  EXPECT_EQ(ControlInput::FindJoystick(scene.world, "Joystick"), nullptr);
  EXPECT_EQ(ControlInput::FindJoystick(scene.world, "Stick"), &joystick);
  canvas.GetObject().SetActive(false);
  EXPECT_EQ(ControlInput::FindJoystick(scene.world, "Stick"), nullptr);
}

}  // namespace
}  // namespace Engine
