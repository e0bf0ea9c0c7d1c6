#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "app/input/Keys.h"
#include "engine/core/Math.h"
#include "engine/ui/InputState.h"
#include "engine/ui/PointerButton.h"

namespace Engine {
class World;
}

namespace Zavrin::App {

/// What every front end's pointers, keys and pads do to the engine's input state, so that each
/// control does exactly what its on-screen widget does. A front end translates its own events
/// (SDL's, the page's) into these calls, in screen pixels (origin bottom left, y up), and calls
/// BeginFrame before a frame's events and EndFrame after them. Keys and pad buttons also drive
/// the menus' focus (Engine::UiNavigator), and the device last pressed chooses the hints the
/// HUD's buttons show.
class ControlInput {
 public:
  /// The mouse is pointer 0; fingers take the ids after it.
  static constexpr int MousePointer = 0;

  void BeginFrame();
  void EndFrame(Engine::World& world);

  void PointerDown(int id, Engine::Vec2 position, Engine::PointerButton button);
  /// `lift`: the pointer goes away after its release (a finger), unlike the mouse.
  void PointerUp(int id, Engine::PointerButton button, bool lift);
  void PointerMove(int id, Engine::Vec2 position);
  /// The mouse left the window: forgotten unless a button holds it.
  void MouseLeft();
  /// The pointer id of a finger, by the front end's own numbers for its device and finger;
  /// a new finger takes the first free id.
  int FingerPointer(std::int64_t device, std::int64_t finger);
  /// The pointer of a finger already down; -1 when there is none.
  int KnownFingerPointer(std::int64_t device, std::int64_t finger) const;

  void KeyDown(Key key);
  void KeyUp(Key key);
  void PadButtonDown(int pad, PadButton button);
  void PadButtonUp(int pad, PadButton button);
  /// The pad's left stick, -1..1 each way, y down as pads report it.
  void PadStick(int pad, float x, float y);
  void PadRemoved(int pad);
  /// Everything held lets go (the window lost the focus: releases would never arrive).
  void LetGoOfEverything();

 private:
  struct Pointer {
    Engine::Vec2 position{0.0f};
    bool pressed = false;
    Engine::PointerButton button = Engine::PointerButton::Primary;
    bool pressedThisFrame = false;  // a release in the same frame waits a frame, so the press is seen
    bool releaseDeferred = false;
    bool lifted = false;  // a finger that went up: removed once its release has been seen
  };
  struct Pad {
    Engine::Vec2 stick{0.0f};
    std::set<PadButton> held;
  };

  std::map<int, Pointer> m_Pointers;
  std::map<std::pair<std::int64_t, std::int64_t>, int> m_Fingers;
  std::vector<int> m_Removed;  // pointers to take out of the input state at the end of the frame
  std::set<Key> m_HeldKeys;
  std::map<int, Pad> m_Pads;
  std::set<std::string_view> m_DownThisFrame;   // controls that went down during this frame's events
  std::set<std::string_view> m_ShownHeld;       // controls the input state holds now
  std::set<std::string_view> m_NavigationDown;  // navigation buttons that went down this frame
  std::set<std::string_view> m_NavigationHeld;  // ... and those the input state holds now
  Engine::InputDevice m_LastDevice = Engine::InputDevice::Pointer;
  Engine::Vec2 m_LastAxes{0.0f};
};

}  // namespace Zavrin::App
