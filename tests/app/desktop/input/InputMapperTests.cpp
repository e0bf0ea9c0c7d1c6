/*
 * Feeds hand-made SDL events to an InputMapper and checks what the widgets and the UI system's
 * input state make of them. The static helpers build mouse, key, finger and window events, taking
 * positions in screen coordinates and turning them into SDL's. Frame passes a list of events
 * through the mapper and steps the world once, so how a test splits its events over frames is part
 * of what it checks. Results are read from the widgets' state, from counters raised by their
 * listeners, and from the pointers, axes and hints of the input state.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "app/desktop/input/InputMapper.h"
#include "app/desktop/support/PlacedWidget.h"
#include "app/input/ControlBindings.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VirtualJoystick.h"

namespace Zavrin::Desktop {
namespace {

using Engine::Vec2;

// A 1280 × 720 window over a screen of the same size, with a push button, a toggle, the
// attack control and the stick at known pixels (lower-left origin):
//   button (100, 500)-(300, 600), toggle (400, 500)-(500, 600),
//   attack (1000, 100)-(1200, 300), stick (100, 100)-(300, 300), radius 100.
class InputMapperTest : public ::testing::Test {
 protected:
  InputMapperTest() {
    world.GetSystem<Engine::RenderSystem>().SetScreenSize({1280, 720});
    Engine::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    button = &Widget("PauseBtn", canvas, {100, 500}, {200, 100}).AddComponent<Engine::Button>();
    // The listeners count events, so a press that begins and ends between two checks still leaves
    // a trace.
    button->OnClick().AddListener([this] { ++clicks; });
    toggle = &Widget("SoundToggle", canvas, {400, 500}, {100, 100}).AddComponent<Engine::Toggle>();
    attack = &Widget(std::string(App::ControlNames::Attack), canvas, {1000, 100}, {200, 200})
                  .AddComponent<Engine::ControlButton>();
    attack->OnDown().AddListener([this] { ++attackDowns; });
    attack->OnUp().AddListener([this] { ++attackUps; });
    stick = &Widget("Joystick", canvas, {100, 100}, {200, 200}).AddComponent<Engine::VirtualJoystick>();
    // With this radius a drag of 50 pixels from the centre at (200, 200) reads as 0.5 on an axis.
    stick->SetRadius(100.0f);
  }

  // An image under it, so that pointers hit it.
  Engine::Object& Widget(const std::string& name, Engine::Object& parent, Vec2 min, Vec2 size) {
    Engine::Object& object = ::Testing::PlaceWidget(world, name, parent, min, size);
    object.AddComponent<Engine::Image>();
    return object;
  }

  /// One frame of the window loop: events, then the world's step.
  void Frame(const std::vector<SDL_Event>& events = {}) {
    mapper.BeginFrame(world);
    for (const SDL_Event& event : events) mapper.HandleEvent(event, world, 1280, 720);
    mapper.EndFrame(world);
    world.Step(1.0f / 60.0f);
  }

  /// Screen (lower-left origin) to window coordinates (upper-left origin).
  static SDL_Event Mouse(Uint32 type, Vec2 screen, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    const int x = static_cast<int>(screen.x);
    // Pixel rows run from 0 at the top to 719. Screen row 360 becomes window row 359, whose
    // centre, 359.5, lies 360.5 above the bottom edge: the half pixel the hover test expects.
    const int y = 719 - static_cast<int>(screen.y);
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.x = x;
      event.button.y = y;
      event.button.button = button;
    }
    return event;
  }
  static SDL_Event Key(Uint32 type, SDL_Scancode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = key;
    return event;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, Vec2 screen) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    // SDL gives touches as fractions of the window with y growing downward: (200, 100) becomes
    // about (0.156, 0.861). Nothing is rounded to whole pixels here, unlike the mouse.
    event.tfinger.x = screen.x / 1280.0f;
    event.tfinger.y = 1.0f - screen.y / 720.0f;
    return event;
  }
  static SDL_Event Window(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
  }
  // Mouse positions are pixel centres, half a pixel off the whole numbers used here.
  void ExpectAxes(Vec2 expected) {
    // Half a pixel over the radius of 100 is 0.005, which stays within this tolerance.
    EXPECT_NEAR(stick->HorizontalAxis.GetValue(), expected.x, 0.01f);
    EXPECT_NEAR(stick->VerticalAxis.GetValue(), expected.y, 0.01f);
  }

  Engine::World world;
  InputMapper mapper;
  Engine::Button* button = nullptr;
  Engine::Toggle* toggle = nullptr;
  Engine::ControlButton* attack = nullptr;
  Engine::VirtualJoystick* stick = nullptr;
  int clicks = 0;
  int attackDowns = 0;
  int attackUps = 0;
};

TEST_F(InputMapperTest, AMouseClickOnAButtonClicksItEvenWithinOneFrame) {
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, {150, 550})});
  Frame({Mouse(SDL_MOUSEBUTTONUP, {150, 550})});
  EXPECT_EQ(clicks, 1);
  // Down and up between two frames: the press is still seen before the release.
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, {150, 550}), Mouse(SDL_MOUSEBUTTONUP, {150, 550})});
  // An empty frame gives the release time to arrive after the press before the clicks are counted.
  Frame();
  EXPECT_EQ(clicks, 2);
  // Released away from the button: no click.
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, {150, 550})});
  Frame({Mouse(SDL_MOUSEBUTTONUP, {700, 100})});
  EXPECT_EQ(clicks, 2);
  // The right button does not operate widgets.
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, {150, 550}, SDL_BUTTON_RIGHT)});
  Frame({Mouse(SDL_MOUSEBUTTONUP, {150, 550}, SDL_BUTTON_RIGHT)});
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputMapperTest, MouseAndFingersDragTheStickAndLetGo) {
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, {200, 200})});
  Frame({Mouse(SDL_MOUSEMOTION, {250, 200})});
  ExpectAxes({0.5f, 0.0f});
  Frame({Mouse(SDL_MOUSEBUTTONUP, {250, 200})});
  ExpectAxes({0, 0});

  Frame({Finger(SDL_FINGERDOWN, 42, {200, 200})});
  // The finger ends 100 pixels below the centre, a whole radius, so the axis reads -1.
  Frame({Finger(SDL_FINGERMOTION, 42, {200, 100})});
  ExpectAxes({0, -1});
  EXPECT_TRUE(stick->IsHeld());
  Frame({Finger(SDL_FINGERUP, 42, {200, 100})});
  ExpectAxes({0, 0});
  // The axes are back at zero in the release's own frame; IsHeld is checked one frame later.
  Frame();
  EXPECT_FALSE(stick->IsHeld());
}

// The usual order on a phone: the thumb on the stick first, the other on attack a while later.
TEST_F(InputMapperTest, ASecondFingerPressesAttackWhileTheStickIsAlreadyHeld) {
  Frame({Finger(SDL_FINGERDOWN, 1, {200, 200})});
  Frame({Finger(SDL_FINGERMOTION, 1, {200, 300})});
  ExpectAxes({0, 1});
  // The first finger sends nothing in this frame or the next, yet its hold and its axes must last.
  Frame({Finger(SDL_FINGERDOWN, 2, {1100, 200})});
  Frame({});
  EXPECT_TRUE(attack->GetButton());
  EXPECT_TRUE(stick->IsHeld());
  ExpectAxes({0, 1});
  Frame({Finger(SDL_FINGERUP, 2, {1100, 200})});
  EXPECT_FALSE(attack->GetButton());
  EXPECT_TRUE(stick->IsHeld());
}

TEST_F(InputMapperTest, TwoFingersHoldTheStickAndTheAttackButtonAtOnce) {
  // Both fingers land in one frame here, so the mapper must keep them apart by finger id from the
  // start.
  Frame({Finger(SDL_FINGERDOWN, 1, {200, 200}), Finger(SDL_FINGERDOWN, 2, {1100, 200})});
  Frame({Finger(SDL_FINGERMOTION, 1, {200, 300})});
  ExpectAxes({0, 1});
  EXPECT_TRUE(attack->GetButton());
  Frame({Finger(SDL_FINGERUP, 2, {1100, 200})});
  EXPECT_FALSE(attack->GetButton());
  EXPECT_TRUE(stick->IsHeld());
  // Exactly one of each: the other finger's motion neither repeats the press nor ends it.
  EXPECT_EQ(attackDowns, 1);
  EXPECT_EQ(attackUps, 1);
}

TEST_F(InputMapperTest, KeysHoldTheNamedControlAndATapWithinOneFrameStillPressesIt) {
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_J)});
  EXPECT_TRUE(attack->GetButton());
  // No event comes in this frame; a key counts as held until its release arrives.
  Frame();
  EXPECT_TRUE(attack->GetButton());
  Frame({Key(SDL_KEYUP, SDL_SCANCODE_J)});
  EXPECT_FALSE(attack->GetButton());
  EXPECT_EQ(attackDowns, 1);
  EXPECT_EQ(attackUps, 1);

  // The press must show in this frame although the key is already up again; the release follows in
  // the empty frame, which brings both counts to 2.
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_J), Key(SDL_KEYUP, SDL_SCANCODE_J)});
  EXPECT_TRUE(attack->GetButtonDown());
  Frame();
  EXPECT_EQ(attackDowns, 2);
  EXPECT_EQ(attackUps, 2);

  // Key repeats are not new presses.
  SDL_Event repeat = Key(SDL_KEYDOWN, SDL_SCANCODE_J);
  // J was let go above, so only the repeat flag tells this event from a new press.
  repeat.key.repeat = 1;
  Frame({repeat});
  EXPECT_EQ(attackDowns, 2);
}

TEST_F(InputMapperTest, EscapePressesTheScreensWayBackOncePerPress) {
  button->SetIsCancel(true);
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)});
  // Escape is still down through this frame, and that must not click a second time.
  Frame();
  Frame({Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE)});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);  // as its widget, a disabled button does nothing
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE)});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputMapperTest, KeysPushTheStickAndLetGoOfItWithoutFightingAFinger) {
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_W)});
  ExpectAxes({0, 1});
  // W is still held, so up and right add to (1, 1), which is scaled to length 1: 1 / √2 is about
  // 0.70711 on each axis.
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT)});
  ExpectAxes({0.70711f, 0.70711f});
  Frame({Key(SDL_KEYUP, SDL_SCANCODE_W), Key(SDL_KEYUP, SDL_SCANCODE_RIGHT)});
  ExpectAxes({0, 0});
  // With no key held, a finger on the stick keeps what it sets.
  Frame({Finger(SDL_FINGERDOWN, 5, {200, 200})});
  Frame({Finger(SDL_FINGERMOTION, 5, {150, 200})});
  // An empty frame is where a mapper that wrote zero for keys not held would wipe out the finger's
  // -0.5.
  Frame();
  ExpectAxes({-0.5f, 0});
}

TEST_F(InputMapperTest, KeysDriveSticksThatReadTheInputAxes) {
  // With input names set, the stick's axes read the named input axes, so the keys must show both
  // on the stick and in GetAxis.
  stick->HorizontalAxis.inputName = "Horizontal";
  stick->VerticalAxis.inputName = "Vertical";
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_S)});
  ExpectAxes({0, -1});
  const auto& input = world.GetSystem<Engine::UISystem>().GetInput();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1.0f);
  Frame({Key(SDL_KEYUP, SDL_SCANCODE_S)});
  ExpectAxes({0, 0});
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST_F(InputMapperTest, LosingTheFocusLetsGoOfKeysAndFingers) {
  // J and the finger both hold attack, and A pushes the stick. Letting go of only one of the first
  // two would leave attack pressed.
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_J), Key(SDL_KEYDOWN, SDL_SCANCODE_A),
         Finger(SDL_FINGERDOWN, 9, {1100, 200})});
  Frame();
  EXPECT_TRUE(attack->GetButton());
  // No key-up or finger-up event is sent, so the focus event alone must end all three holds.
  Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  Frame();
  EXPECT_FALSE(attack->GetButton());
  ExpectAxes({0, 0});
  EXPECT_TRUE(world.GetSystem<Engine::UISystem>().GetInput().GetPointers().empty());
}

TEST_F(InputMapperTest, TheMouseHoversAndLeavesTheWindow) {
  Frame({Mouse(SDL_MOUSEMOTION, {640, 360})});
  const auto& input = world.GetSystem<Engine::UISystem>().GetInput();
  // An ASSERT, since the lines below index the first pointer. A mouse that only moves is listed
  // too, just not pressed.
  ASSERT_EQ(input.GetPointers().size(), 1u);
  EXPECT_FALSE(input.GetPointers()[0].pressed);
  EXPECT_NEAR(input.GetPointers()[0].position.x, 640.5f, 1e-3f);
  EXPECT_NEAR(input.GetPointers()[0].position.y, 360.5f, 1e-3f);
  Frame({Window(SDL_WINDOWEVENT_LEAVE)});
  EXPECT_TRUE(input.GetPointers().empty());
}

TEST_F(InputMapperTest, KeyTapsFlipToggles) {
  // Keys reach a control through its object's name, so the toggle takes the name that L works on.
  toggle->GetObject().SetName(std::string(App::ControlNames::Wife));
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_L)});
  EXPECT_TRUE(toggle->IsOn());
  // The release must not flip it: on after the first press, it stays on here, and the second press
  // turns it off. A flip on release would leave it on at the end.
  Frame({Key(SDL_KEYUP, SDL_SCANCODE_L)});
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_L)});
  EXPECT_FALSE(toggle->IsOn());
}

// The HUD's corner labels follow the device last pressed: keys, then a click, then keys again.
TEST_F(InputMapperTest, ControlHintsNameTheKeysAfterAKeyAndNothingAfterAClick) {
  const Engine::InputState& input = world.GetSystem<Engine::UISystem>().GetInput();
  Frame();
  EXPECT_EQ(input.GetLastDevice(), Engine::InputDevice::Pointer);
  EXPECT_EQ(input.GetControlHint(App::ControlNames::Attack), "");
  // K is not attack's key, yet the hints appear: any key press counts for the device, and each
  // hint names its own control's key.
  Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_K), Key(SDL_KEYUP, SDL_SCANCODE_K)});
  EXPECT_EQ(input.GetLastDevice(), Engine::InputDevice::Keyboard);
  EXPECT_EQ(input.GetControlHint(App::ControlNames::Attack), "J");
  EXPECT_EQ(input.GetControlHint(App::ControlNames::Pause), "Esc");
  // This point lies outside all four widgets; a click need not hit one to change the device.
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, {10, 10}), Mouse(SDL_MOUSEBUTTONUP, {10, 10})});
  EXPECT_EQ(input.GetLastDevice(), Engine::InputDevice::Pointer);
  EXPECT_EQ(input.GetControlHint(App::ControlNames::Attack), "");
}

}  // namespace
}  // namespace Zavrin::Desktop
