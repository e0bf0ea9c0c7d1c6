#include "app/input/ControlInput.h"

#include "app/input/ClickControl.h"
#include "app/input/ControlBindings.h"
#include "engine/core/World.h"
#include "engine/ui/InputState.h"
#include "engine/ui/JoystickAxesInput.h"
#include "engine/ui/UISystem.h"

namespace Zavrin::App {

namespace {

/// Holds the buttons of `held` in the input state and lets go of those `shown` held before.
void ShowHeld(Engine::InputState& input, std::set<std::string_view>& shown, std::set<std::string_view> held) {
  for (std::string_view name : shown) {
    if (!held.contains(name)) input.SetButton(name, false);
  }
  for (std::string_view name : held) input.SetButton(name, true);
  shown = std::move(held);
}

}  // namespace

void ControlInput::PointerDown(int id, Engine::Vec2 position, Engine::PointerButton button) {
  Pointer& pointer = m_Pointers[id];
  pointer.position = position;
  m_LastDevice = Engine::InputDevice::Pointer;
  if (pointer.pressed) return;  // a second mouse button while one holds it changes nothing
  pointer.pressed = true;
  pointer.button = button;
  pointer.pressedThisFrame = true;
  pointer.releaseDeferred = false;
  pointer.lifted = false;
}

void ControlInput::PointerUp(int id, Engine::PointerButton button, bool lift) {
  auto it = m_Pointers.find(id);
  if (it == m_Pointers.end()) return;
  Pointer& pointer = it->second;
  if (!pointer.pressed || pointer.button != button) return;
  pointer.lifted = lift;
  if (pointer.pressedThisFrame) {
    pointer.releaseDeferred = true;
  } else {
    pointer.pressed = false;
  }
}

void ControlInput::PointerMove(int id, Engine::Vec2 position) { m_Pointers[id].position = position; }

void ControlInput::MouseLeft() {
  auto it = m_Pointers.find(MousePointer);
  if (it != m_Pointers.end() && !it->second.pressed) {
    m_Pointers.erase(it);
    m_Removed.push_back(MousePointer);
  }
}

int ControlInput::FingerPointer(std::int64_t device, std::int64_t finger) {
  const auto key = std::make_pair(device, finger);
  if (auto it = m_Fingers.find(key); it != m_Fingers.end()) return it->second;
  int id = MousePointer + 1;
  while (m_Pointers.contains(id)) ++id;
  m_Fingers.emplace(key, id);
  return id;
}

int ControlInput::KnownFingerPointer(std::int64_t device, std::int64_t finger) const {
  const auto it = m_Fingers.find({device, finger});
  return it != m_Fingers.end() && m_Pointers.contains(it->second) ? it->second : -1;
}

void ControlInput::KeyDown(Key key) {
  if (!m_HeldKeys.insert(key).second) return;  // a key held down repeats; it went down once
  m_LastDevice = Engine::InputDevice::Keyboard;
  if (const auto control = ControlOfKey(key)) m_DownThisFrame.insert(*control);
  if (const auto navigation = NavigationOfKey(key)) m_NavigationDown.insert(*navigation);
}

void ControlInput::KeyUp(Key key) { m_HeldKeys.erase(key); }

void ControlInput::PadButtonDown(int pad, PadButton button) {
  if (!m_Pads[pad].held.insert(button).second) return;
  m_LastDevice = Engine::InputDevice::Pad;
  if (const auto control = ControlOfPadButton(button)) m_DownThisFrame.insert(*control);
  if (const auto navigation = NavigationOfPadButton(button)) m_NavigationDown.insert(*navigation);
}

void ControlInput::PadButtonUp(int pad, PadButton button) {
  if (auto it = m_Pads.find(pad); it != m_Pads.end()) it->second.held.erase(button);
}

void ControlInput::PadStick(int pad, float x, float y) { m_Pads[pad].stick = Engine::Vec2(x, y); }

void ControlInput::PadRemoved(int pad) { m_Pads.erase(pad); }

void ControlInput::LetGoOfEverything() {
  m_HeldKeys.clear();
  for (auto& [id, pad] : m_Pads) {
    pad.held.clear();
    pad.stick = Engine::Vec2(0.0f);
  }
  for (auto& [id, pointer] : m_Pointers) {
    pointer.pressed = false;
    pointer.releaseDeferred = false;
    pointer.lifted = id != MousePointer;  // fingers go; the mouse stays where it is
  }
}

void ControlInput::BeginFrame() {
  for (auto it = m_Pointers.begin(); it != m_Pointers.end();) {
    Pointer& pointer = it->second;
    if (pointer.releaseDeferred) {
      pointer.pressed = false;
      pointer.releaseDeferred = false;
    }
    pointer.pressedThisFrame = false;
    if (pointer.lifted && !pointer.pressed) {
      std::erase_if(m_Fingers, [&](const auto& entry) { return entry.second == it->first; });
      m_Removed.push_back(it->first);
      it = m_Pointers.erase(it);
    } else {
      ++it;
    }
  }
  m_DownThisFrame.clear();
  m_NavigationDown.clear();
}

void ControlInput::EndFrame(Engine::World& world) {
  Engine::InputState& input = world.GetSystem<Engine::UISystem>().GetInput();

  for (int id : m_Removed) {
    if (!m_Pointers.contains(id)) input.RemovePointer(id);
  }
  m_Removed.clear();
  for (const auto& [id, pointer] : m_Pointers)
    input.SetPointer(id, pointer.position, pointer.pressed, pointer.button);

  // Controls and the menus' navigation: held by any key or pad button, or pressed and let go
  // within this frame.
  std::set<std::string_view> held = m_DownThisFrame;
  std::set<std::string_view> navigation = m_NavigationDown;
  std::vector<Engine::Vec2> pushes;
  for (Key key : m_HeldKeys) {
    if (const auto control = ControlOfKey(key)) held.insert(*control);
    if (const auto name = NavigationOfKey(key)) navigation.insert(*name);
    if (const auto axis = AxisOfKey(key)) pushes.push_back(*axis);
  }
  for (const auto& [id, pad] : m_Pads) {
    for (PadButton button : pad.held) {
      if (const auto control = ControlOfPadButton(button)) held.insert(*control);
      if (const auto name = NavigationOfPadButton(button)) navigation.insert(*name);
      if (const auto axis = AxisOfPadButton(button)) pushes.push_back(*axis);
    }
    pushes.push_back(PadStickAxes(pad.stick.x, pad.stick.y));
  }
  ShowHeld(input, m_ShownHeld, std::move(held));
  ShowHeld(input, m_NavigationHeld, std::move(navigation));
  input.SetLastDevice(m_LastDevice);
  for (const ControlHint& hint : ControlHints) {
    input.SetControlHint(hint.control, m_LastDevice == Engine::InputDevice::Keyboard ? hint.key
                                       : m_LastDevice == Engine::InputDevice::Pad    ? hint.pad
                                                                                     : std::string_view());
  }

  // Push buttons and toggles react to the key going down, once.
  for (std::string_view control : m_DownThisFrame) ClickControl(world, control);

  // Keys take the stick while they push it, and let go of it once when they stop, so a
  // finger on the stick is not overruled by keys nobody presses.
  const Engine::Vec2 axes = CombineAxes(pushes);
  if (axes != Engine::Vec2(0.0f) || m_LastAxes != Engine::Vec2(0.0f)) {
    Engine::HoldJoystickAxes(world, axes.x, axes.y);
  }
  m_LastAxes = axes;
}

}  // namespace Zavrin::App
