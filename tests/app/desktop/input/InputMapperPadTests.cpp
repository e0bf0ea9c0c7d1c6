/*
 * Checks that what a pad does reaches the on-screen widgets: its stick and D-pad push the
 * VirtualJoystick, and its A button holds the attack ControlButton. The tests set values on a
 * virtual device, run Frame and then read the widgets. Frame hands SDL's queued events to the
 * InputMapper between BeginFrame and EndFrame, then steps the world. TearDown gives the device
 * back before the subsystem quits.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>

#include "app/desktop/input/InputMapper.h"
#include "app/input/ControlBindings.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"

namespace Zavrin::Desktop {
namespace {

// A game controller made by SDL itself (a virtual device), so the pad's path from SDL's events
// to the controls runs without hardware. Its buttons and axes are numbered as the
// game-controller API numbers them (button 0 is A, axis 1 the left stick's y).
class InputMapperPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's virtual devices need no hardware and no display.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // A failed ASSERT leaves SetUp early but TearDown still runs; this flag tells it whether SDL
    // came up and has to be shut down again.
    started = true;
    deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    device = SDL_JoystickOpen(deviceIndex);
    ASSERT_NE(device, nullptr) << SDL_GetError();

    world.GetSystem<Engine::RenderSystem>().SetScreenSize({1280, 720});
    Engine::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::Object& attackObject = world.CreateObject(std::string(App::ControlNames::Attack), &canvas);
    attackObject.AddComponent<Engine::RectTransform>();
    attack = &attackObject.AddComponent<Engine::ControlButton>();
    stick = &world.CreateObject("Joystick", &canvas).AddComponent<Engine::VirtualJoystick>();
    Frame();  // the controller's arrival
  }
  void TearDown() override {
    if (!started) return;
    if (device != nullptr) SDL_JoystickClose(device);
    if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
    // Being an optional, the mapper can be destroyed here, while the subsystem still runs; as a
    // plain member it would live on past SDL_QuitSubSystem.
    mapper.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  void Frame() {
    mapper->BeginFrame(world);
    // Values set on the virtual device become events when SDL updates its joysticks, which pumping
    // does.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) mapper->HandleEvent(event, world, 1280, 720);
    mapper->EndFrame(world);
    world.Step(1.0f / 60.0f);
  }

  Engine::World world;
  std::optional<InputMapper> mapper{std::in_place};
  bool started = false;
  int deviceIndex = -1;
  SDL_Joystick* device = nullptr;
  Engine::ControlButton* attack = nullptr;
  Engine::VirtualJoystick* stick = nullptr;
};

TEST_F(InputMapperPadTest, TheLeftStickMovesTheJoystickAndAHoldsAttack) {
  // SDL's y axis grows downward, so its lowest value, -32768, has to arrive as +1 on VerticalAxis.
  SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: forward
  SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_A, 1);
  Frame();
  EXPECT_NEAR(stick->VerticalAxis.GetValue(), 1.0f, 1e-3f);
  EXPECT_NEAR(stick->HorizontalAxis.GetValue(), 0.0f, 1e-3f);
  EXPECT_TRUE(attack->GetButton());

  SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_LEFTY, 0);
  SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_A, 0);
  // The left stick is centred again, so the full -1 below can come from the D-pad alone.
  SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  Frame();
  EXPECT_NEAR(stick->VerticalAxis.GetValue(), 0.0f, 1e-3f);
  EXPECT_NEAR(stick->HorizontalAxis.GetValue(), -1.0f, 1e-3f);
  EXPECT_FALSE(attack->GetButton());
}

TEST_F(InputMapperPadTest, AControllerThatGoesAwayLetsGoOfWhatItHeld) {
  SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_A, 1);
  Frame();
  EXPECT_NEAR(stick->HorizontalAxis.GetValue(), 1.0f, 1e-3f);
  EXPECT_TRUE(attack->GetButton());
  // The axis and A are still held when the device goes, so the mapper has to let go of both.
  // Clearing the pointer and the index keeps TearDown from closing and detaching a second time.
  SDL_JoystickClose(device);
  device = nullptr;
  SDL_JoystickDetachVirtual(deviceIndex);
  deviceIndex = -1;
  Frame();
  EXPECT_NEAR(stick->HorizontalAxis.GetValue(), 0.0f, 1e-3f);
  EXPECT_FALSE(attack->GetButton());
}

}  // namespace
}  // namespace Zavrin::Desktop
