#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class InputState;
class Object;
class Selectable;
class UiScene;
class World;

/// The input-state buttons a keyboard or pad holds to drive the menus (a front end, a script
/// or a test sets them like any named button).
namespace NavigationButtons {
inline constexpr std::string_view Up = "UI.Up";
inline constexpr std::string_view Down = "UI.Down";
inline constexpr std::string_view Left = "UI.Left";
inline constexpr std::string_view Right = "UI.Right";
inline constexpr std::string_view Submit = "UI.Submit";
inline constexpr std::string_view Cancel = "UI.Cancel";
}  // namespace NavigationButtons

/// Menus without a pointer. A focus sits on one of the buttons, toggles and sliders a finger
/// could press now (interactable, and its middle not covered by anything that takes the
/// touch first); each press of a direction moves it to the nearest of them that way, Submit
/// presses the focused one (a toggle flips), and Cancel presses the topmost button marked as
/// the screen's way back. "That way" is within 45 degrees of the direction; nearer and
/// straighter ahead wins. A horizontal press on a focused slider moves its value a tenth
/// instead. While an on-screen stick can be reached the directions belong to it (a game in
/// play) and the focus rests.
///
/// The focus starts on the screen's default button (else the first control of the canvas
/// drawn on top). The first press only shows it there, except a Submit on the default button,
/// which presses it as well: Enter on the menu starts at once, while a screen without a
/// default (a dialog that comes by itself) shows its focus before anything is pressed. A
/// pointer press hides the focus again.
///
/// A press made while no control can be reached (a form still loading, an advertisement over
/// everything) waits, in order, and is played once one can, one a frame; what waits longer
/// than `PressWaitSeconds` of real time is let go, and so is everything at a pointer press.
class UiNavigator {
 public:
  static constexpr double PressWaitSeconds = 2.0;
  /// Presses kept waiting at most (a few taps; the oldest go first).
  static constexpr std::size_t MaxWaitingPresses = 8;

  /// Reads this frame's presses (buttons that went down since the last call); `scene` is the
  /// snapshot the pointers were just routed through.
  void Process(World& world, const InputState& input, const UiScene& scene);

  /// The focused control, or nullptr; may be set by hand (it is checked before each use).
  Selectable* GetFocused() const { return m_Focused; }
  void SetFocused(Selectable* selectable);
  /// Whether the focus is drawn: after a key or pad press, until a pointer press.
  bool IsShown() const { return m_Shown && m_Focused != nullptr; }

  /// Whether a finger could press `selectable` now, by the snapshot.
  static bool IsReachable(const Selectable& selectable, const UiScene& scene);

 private:
  enum Press { Up, Down, Left, Right, Submit, Cancel, PressCount };
  struct Waiting {
    Press press;
    double since;  // real seconds
  };

  void Handle(World& world, const UiScene& scene, Press press);
  void Move(World& world, const UiScene& scene, Vec2 direction);
  void Activate();
  static bool PressWayBack(World& world, const UiScene& scene);

  Selectable* m_Focused = nullptr;
  const Object* m_FocusedObject = nullptr;  // to tell a destroyed focus from a new one
  std::uint64_t m_FocusedInstance = 0;
  std::array<bool, PressCount> m_Held{};
  std::deque<Waiting> m_Waiting;
  bool m_Shown = false;
  bool m_PointerHeld = false;
};

}  // namespace Engine
