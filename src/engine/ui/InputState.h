#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerState.h"

namespace Engine {

/// What the user last played with: the HUD's buttons show keys or pad buttons accordingly.
enum class InputDevice { Pointer, Keyboard, Pad };

/// What the user does this frame, written by the front end, the bot or a test before the
/// world steps, and read by the UI system. It holds the current state, not events: a
/// pointer that is held stays pressed frame after frame; a finger that lifts is removed
/// (or left unpressed). Values persist until changed.
class InputState {
 public:
  /// Adds or updates the pointer with this id; `button` is the one holding it while pressed.
  void SetPointer(int id, const Vec2& position, bool pressed, PointerButton button = PointerButton::Primary);
  void RemovePointer(int id);
  void ClearPointers() { m_Pointers.clear(); }
  const std::vector<PointerState>& GetPointers() const { return m_Pointers; }
  const PointerState* FindPointer(int id) const;

  /// Named axes in -1..1 (keyboard or pad: "Horizontal", "Vertical"); clamped.
  void SetAxis(std::string_view name, float value);
  /// Forgets the axis, so that HasAxis is false again.
  void RemoveAxis(std::string_view name);
  bool HasAxis(std::string_view name) const;
  float GetAxis(std::string_view name) const;

  /// Named buttons held down ("Attack", "Up").
  void SetButton(std::string_view name, bool down);
  bool GetButton(std::string_view name) const;

  /// The device of the user's last press (a pointer until a front end says otherwise).
  InputDevice GetLastDevice() const { return m_LastDevice; }
  void SetLastDevice(InputDevice device) { m_LastDevice = device; }
  /// What a control's corner shows for the last device ("J", "A"; empty: nothing), by the
  /// control's name. The front end that binds the keys says.
  void SetControlHint(std::string_view control, std::string_view hint);
  std::string_view GetControlHint(std::string_view control) const;

  /// Every axis and button set so far, by name (a recorder of a run's inputs reads them).
  const std::map<std::string, float, std::less<>>& GetAxes() const { return m_Axes; }
  const std::map<std::string, bool, std::less<>>& GetButtons() const { return m_Buttons; }

 private:
  std::vector<PointerState> m_Pointers;
  std::map<std::string, float, std::less<>> m_Axes;
  std::map<std::string, bool, std::less<>> m_Buttons;
  std::map<std::string, std::string, std::less<>> m_ControlHints;
  InputDevice m_LastDevice = InputDevice::Pointer;
};

}  // namespace Engine
