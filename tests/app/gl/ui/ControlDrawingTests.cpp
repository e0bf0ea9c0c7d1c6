/*
 * Builds a small world of canvas, joystick and widgets, then asks what the controls do to the
 * drawing of a graphic: shift it by an offset in pixels or hide it. Both effects are inherited, so
 * the tests query children as well as the control itself. They also check when a joystick has no
 * thumb object and the renderer must supply a knob.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/gl/ui/ControlDrawing.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"

namespace Zavrin::Gl {
namespace {

using Engine::Vec2;

// A canvas at twice the reference scale (2 pixels a unit) with a stick of radius 50 units.
class ControlDrawingTest : public ::testing::Test {
 protected:
  // Sets up the numbers the tests rely on: 50 units of radius at 2 pixels a unit make a full push
  // 100 pixels long.
  ControlDrawingTest() {
    world.GetSystem<Engine::RenderSystem>().SetScreenSize({1280, 720});
    Engine::Object& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<Engine::Canvas>().SetConstantScaleFactor(2.0f);
    canvas = &canvasObject;
    stickObject = &Widget("Joystick", *canvas);
    stick = &stickObject->AddComponent<Engine::VirtualJoystick>();
    stick->SetRadius(50.0f);
  }
  // Creates a child with an Image, which GraphicOf needs. The object goes under the given parent,
  // and that parent chain is what the offsets and hiding follow.
  Engine::Object& Widget(const std::string& name, Engine::Object& parent) {
    Engine::Object& object = world.CreateObject(name, &parent);
    object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::Image>();
    return object;
  }
  // Dereferences the Image without a check, so pass only objects made by Widget. The canvas object
  // has no Image.
  static const Engine::Graphic& GraphicOf(const Engine::Object& object) {
    return *object.GetComponent<Engine::Image>();
  }

  // The pointers below refer to objects and components created in this world, so they must not be
  // used beyond its life.
  Engine::World world;
  Engine::Object* canvas = nullptr;
  Engine::Object* stickObject = nullptr;
  Engine::VirtualJoystick* stick = nullptr;
};

TEST_F(ControlDrawingTest, TheThumbAndWhatIsOnItMoveWithTheStickInPixels) {
  // The name alone marks this child as the thumb; Label below is made the same way under the same
  // parent and stays still.
  Engine::Object& thumb = Widget(std::string(JoystickThumbName), *stickObject);
  Engine::Object& mark = Widget("Mark", thumb);
  Engine::Object& label = Widget("Label", *stickObject);
  stick->SetAxes(0.5f, -1.0f);
  // Axis times radius times scale: 0.5 * 50 * 2 = 50 across and -1 * 50 * 2 = -100 down. The y
  // axis keeps its sign.
  EXPECT_EQ(EvaluateControlDrawing(GraphicOf(thumb)).offset, Vec2(50.0f, -100.0f));
  EXPECT_EQ(EvaluateControlDrawing(GraphicOf(mark)).offset, Vec2(50.0f, -100.0f));
  EXPECT_EQ(EvaluateControlDrawing(GraphicOf(label)).offset, Vec2(0.0f));         // not the thumb
  EXPECT_EQ(EvaluateControlDrawing(GraphicOf(*stickObject)).offset, Vec2(0.0f));  // the base stays
  EXPECT_EQ(JoystickNeedingKnob(*stickObject), nullptr);                          // it has a thumb of its own
}

TEST_F(ControlDrawingTest, AStickWithoutAThumbGetsTheRenderersKnobUnlessInvisible) {
  // The fixture's stick has no children yet, so the query hands back the joystick component
  // itself.
  EXPECT_EQ(JoystickNeedingKnob(*stickObject), stick);
  stick->SetAxes(-1.0f, 0.0f);
  EXPECT_EQ(ThumbOffsetPixels(*stick), Vec2(-100.0f, 0.0f));
  stick->SetVisible(false);
  EXPECT_EQ(JoystickNeedingKnob(*stickObject), nullptr);
  EXPECT_TRUE(EvaluateControlDrawing(GraphicOf(*stickObject)).hidden);
}

TEST_F(ControlDrawingTest, AnInvisibleButtonHidesItsWholeSubtreeOnly) {
  Engine::Object& buttonObject = Widget("AttackBtn", *canvas);
  auto& button = buttonObject.AddComponent<Engine::ControlButton>();
  Engine::Object& mask = Widget("Mask", buttonObject);
  Engine::Object& other = Widget("Other", *canvas);
  EXPECT_FALSE(EvaluateControlDrawing(GraphicOf(mask)).hidden);
  button.SetVisible(false);
  EXPECT_TRUE(EvaluateControlDrawing(GraphicOf(buttonObject)).hidden);
  EXPECT_TRUE(EvaluateControlDrawing(GraphicOf(mask)).hidden);
  EXPECT_FALSE(EvaluateControlDrawing(GraphicOf(other)).hidden);
  button.SetEnabled(false);  // a switched-off component says nothing about drawing
  // The button is still set invisible here, yet the mask is drawn again: visibility counts only
  // while the component is enabled.
  EXPECT_FALSE(EvaluateControlDrawing(GraphicOf(mask)).hidden);
}

}  // namespace
}  // namespace Zavrin::Gl
