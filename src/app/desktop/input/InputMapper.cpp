/*
 * Gathers SDL events into a record of pointers, held keys and pads, and hands the outcome to the
 * engine once a frame. BeginFrame settles what the last frame left over, HandleEvent updates the
 * record, and EndFrame writes pointers, control buttons and stick axes to the engine. The calls
 * must come in that order, because BeginFrame clears the per-frame marks that the other two rely
 * on. The engine's input is changed only in EndFrame.
 */
#include "app/desktop/input/InputMapper.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/input/ClickControl.h"
#include "app/desktop/input/ControlBindings.h"
#include "app/desktop/input/PointerMapping.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/JoystickAxesInput.h"
#include "engine/ui/UISystem.h"

namespace Zavrin::Desktop {
namespace {

// The mouse is pointer 0; fingers take the ids after it.
constexpr int MousePointerId = 0;

// A mouse or finger as it will be shown to the engine. Release does not end a press in the frame
// it began; it sets releaseDeferred, and the next BeginFrame carries it out.
struct Pointer {
  Engine::Vec2 position{0.0f};
  bool pressed = false;
  Engine::PointerButton button = Engine::PointerButton::Primary;
  bool pressedThisFrame = false;  // a release in the same frame waits a frame, so the press is seen
  bool releaseDeferred = false;
  bool lifted = false;  // a finger that went up: removed once its release has been seen
};

std::optional<Engine::PointerButton> PointerButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return Engine::PointerButton::Primary;
    case SDL_BUTTON_RIGHT: return Engine::PointerButton::Secondary;
    case SDL_BUTTON_MIDDLE: return Engine::PointerButton::Middle;
    default: return std::nullopt;
  }
}

}  // namespace

// Owns the open controllers: OpenController takes a handle, and CloseController or the destructor
// gives it back.
struct InputMapper::Impl {
  ~Impl();

  Engine::Vec2 ScreenSize(Engine::World& world, Engine::Vec2 fallback) const;
  Engine::Vec2 WindowSize(Uint32 windowId, int width, int height) const;

  void Press(int id, Engine::Vec2 position, Engine::PointerButton button);
  void Release(int id, Engine::PointerButton button, bool lift);
  void Move(int id, Engine::Vec2 position);
  int FingerPointer(SDL_TouchID touch, SDL_FingerID finger);
  void ControlDown(std::string_view control);
  void LetGoOfEverything();

  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID instance);

  std::map<int, Pointer> pointers;
  // The pointer id given to each finger; an entry leaves together with its pointer in BeginFrame.
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
  std::vector<int> removed;  // pointers to take out of the input state at the end of the frame

  std::set<SDL_Scancode> heldKeys;
  struct Pad {
    SDL_GameController* controller = nullptr;
    Sint16 x = 0;
    Sint16 y = 0;
    std::set<SDL_GameControllerButton> held;
  };
  std::map<SDL_JoystickID, Pad> pads;
  // These sets hold views, not copies. That works because the names put into them are the
  // constants in ControlNames, which live as long as the program.
  std::set<std::string_view> downThisFrame;  // controls that went down during this frame's events
  std::set<std::string_view> shownHeld;      // controls the input state holds now
  Engine::Vec2 lastAxes{0.0f};
  // True only if this object started the subsystem, so the destructor does not shut down one that
  // somebody else started.
  bool startedControllers = false;
};

InputMapper::Impl::~Impl() {
  // The controllers must be closed while their subsystem is still running.
  for (auto& [instance, pad] : pads) SDL_GameControllerClose(pad.controller);
  if (startedControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Engine::Vec2 InputMapper::Impl::ScreenSize(Engine::World& world, Engine::Vec2 fallback) const {
  // The UI is laid out on the render system's screen; pointers must land on the same pixels.
  if (const auto* render = world.FindSystem<Engine::RenderSystem>()) return render->GetScreenSize();
  return fallback;
}

Engine::Vec2 InputMapper::Impl::WindowSize(Uint32 windowId, int width, int height) const {
  // Mouse events are in the window's own coordinates; ask the window when it is there.
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A window that reports no usable size falls through to the caller's numbers, as an unknown
    // window does.
    if (w > 0 && h > 0) return {static_cast<float>(w), static_cast<float>(h)};
  }
  return {static_cast<float>(width), static_cast<float>(height)};
}

void InputMapper::Impl::Press(int id, Engine::Vec2 position, Engine::PointerButton button) {
  Pointer& pointer = pointers[id];
  pointer.position = position;
  if (pointer.pressed) return;  // a second mouse button while one holds it changes nothing
  pointer.pressed = true;
  pointer.button = button;
  pointer.pressedThisFrame = true;
  pointer.releaseDeferred = false;
  pointer.lifted = false;
}

void InputMapper::Impl::Release(int id, Engine::PointerButton button, bool lift) {
  auto it = pointers.find(id);
  if (it == pointers.end()) return;
  Pointer& pointer = it->second;
  // Only the button that began the press can end it: while left is held, letting go of right is
  // ignored.
  if (!pointer.pressed || pointer.button != button) return;
  // Set even when the release is deferred; BeginFrame drops the pointer only when it is lifted and
  // no longer pressed.
  pointer.lifted = lift;
  if (pointer.pressedThisFrame) {
    pointer.releaseDeferred = true;
  } else {
    pointer.pressed = false;
  }
}

// Creates the pointer when it is new, so the mouse is known from its first motion, before any
// click.
void InputMapper::Impl::Move(int id, Engine::Vec2 position) { pointers[id].position = position; }

// Returns the finger's id, or gives it the lowest free one above the mouse's: with 1 and 3 taken,
// a new finger gets 2. Ids count as taken by their entry in `pointers`, which this method does not
// make, so the caller has to Press with the id at once or the next new finger would get the same
// one.
int InputMapper::Impl::FingerPointer(SDL_TouchID touch, SDL_FingerID finger) {
  const auto key = std::make_pair(touch, finger);
  if (auto it = fingers.find(key); it != fingers.end()) return it->second;
  int id = MousePointerId + 1;
  while (pointers.contains(id)) ++id;
  fingers.emplace(key, id);
  return id;
}

void InputMapper::Impl::ControlDown(std::string_view control) { downThisFrame.insert(control); }

// Ends presses directly instead of through Release, since no further event may come to finish a
// deferred one. Controls held by keys or pads need no step of their own: EndFrame lets go of those
// missing from the held sets.
void InputMapper::Impl::LetGoOfEverything() {
  heldKeys.clear();
  for (auto& [instance, pad] : pads) {
    pad.held.clear();
    pad.x = pad.y = 0;
  }
  for (auto& [id, pointer] : pointers) {
    pointer.pressed = false;
    pointer.releaseDeferred = false;
    pointer.lifted = id != MousePointerId;  // fingers go; the mouse stays where it is
  }
}

void InputMapper::Impl::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads.contains(instance)) {
    SDL_GameControllerClose(controller);  // already open: SDL counts the references
    return;
  }
  // Stored under the instance id, which later events of this pad carry; the device index serves
  // only to open it.
  pads[instance].controller = controller;
}

void InputMapper::Impl::CloseController(SDL_JoystickID instance) {
  auto it = pads.find(instance);
  if (it == pads.end()) return;
  SDL_GameControllerClose(it->second.controller);
  // The pad's held buttons and stick go with it, so pulling the plug lets go of whatever it was
  // pressing.
  pads.erase(it);
}

InputMapper::InputMapper() : m_Impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
InputMapper::~InputMapper() = default;

void InputMapper::BeginFrame(Engine::World& /*world*/) {
  Impl& m = *m_Impl;
  // Pads only where the program runs a window (the loop has started SDL's video).
  if (!m.startedControllers && SDL_WasInit(SDL_INIT_VIDEO) != 0 &&
      SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
    // Tried again in the next frame if it fails. Pads already plugged in need no search, as SDL
    // reports them with added events once the subsystem starts.
    m.startedControllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  // Finishes the releases that were held back. A finger tapped within frame 1 is reported as
  // pressed by that frame's EndFrame; here, in frame 2, it is let go and dropped, and the EndFrame
  // that follows removes it from the engine.
  for (auto it = m.pointers.begin(); it != m.pointers.end();) {
    Pointer& pointer = it->second;
    if (pointer.releaseDeferred) {
      pointer.pressed = false;
      pointer.releaseDeferred = false;
    }
    pointer.pressedThisFrame = false;
    if (pointer.lifted && !pointer.pressed) {
      // The finger's entry has to go as well, or the same SDL finger id would later find a pointer
      // id that may belong to another finger. Both uses of it->first must come before the erase
      // below.
      std::erase_if(m.fingers, [&](const auto& entry) { return entry.second == it->first; });
      m.removed.push_back(it->first);
      it = m.pointers.erase(it);
    } else {
      ++it;
    }
  }
  m.downThisFrame.clear();
}

void InputMapper::HandleEvent(const SDL_Event& event, Engine::World& world, int windowWidth,
                              int windowHeight) {
  Impl& m = *m_Impl;
  // Stands in for the screen size when the world has no render system.
  const Engine::Vec2 fallback(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as touch events
      const Engine::Vec2 window = m.WindowSize(event.motion.windowID, windowWidth, windowHeight);
      m.Move(MousePointerId,
             WindowToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, window,
                            m.ScreenSize(world, fallback)));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const auto button = PointerButtonOf(event.button.button);
      if (!button) break;
      const Engine::Vec2 window = m.WindowSize(event.button.windowID, windowWidth, windowHeight);
      const Engine::Vec2 position =
          WindowToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, window,
                         m.ScreenSize(world, fallback));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        m.Press(MousePointerId, position, *button);
      } else {
        // Moved first, so the release happens where the button came up even if no motion event led
        // there.
        m.Move(MousePointerId, position);
        m.Release(MousePointerId, *button, false);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Engine::Vec2 position =
          TouchToScreen({event.tfinger.x, event.tfinger.y}, m.ScreenSize(world, fallback));
      if (event.type == SDL_FINGERDOWN) {
        m.Press(m.FingerPointer(event.tfinger.touchId, event.tfinger.fingerId), position,
                Engine::PointerButton::Primary);
        break;
      }
      const auto finger = m.fingers.find({event.tfinger.touchId, event.tfinger.fingerId});
      // A finger without a recorded press gets no pointer by moving or lifting.
      if (finger == m.fingers.end() || !m.pointers.contains(finger->second)) break;
      m.Move(finger->second, position);
      if (event.type == SDL_FINGERUP) m.Release(finger->second, Engine::PointerButton::Primary, true);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat would otherwise click the control over and over while the key stays down.
      if (event.key.repeat != 0) break;
      const SDL_Scancode key = event.key.keysym.scancode;
      if (event.type == SDL_KEYDOWN) {
        m.heldKeys.insert(key);
        if (const auto control = ControlOfKey(key)) m.ControlDown(*control);
      } else {
        m.heldKeys.erase(key);
      }
      break;
    }
    // `which` is a device index in this event but an instance id in the removal below and in the
    // axis and button events.
    case SDL_CONTROLLERDEVICEADDED: m.OpenController(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: m.CloseController(event.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: {
      auto it = m.pads.find(event.caxis.which);
      if (it == m.pads.end()) break;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.x = event.caxis.value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.y = event.caxis.value;
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = m.pads.find(event.cbutton.which);
      if (it == m.pads.end()) break;
      const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        it->second.held.insert(button);
        if (const auto control = ControlOfPadButton(button)) m.ControlDown(*control);
      } else {
        it->second.held.erase(button);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys and buttons let go while another window has the focus never come back up.
        m.LetGoOfEverything();
      } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
        auto it = m.pointers.find(MousePointerId);
        // A mouse that is holding a button keeps its pointer, so a drag can continue past the
        // window's edge.
        if (it != m.pointers.end() && !it->second.pressed) {
          m.pointers.erase(it);
          m.removed.push_back(MousePointerId);
        }
      }
      break;
    default: break;
  }
}

void InputMapper::EndFrame(Engine::World& world) {
  Impl& m = *m_Impl;
  Engine::InputState& input = world.GetSystem<Engine::UISystem>().GetInput();

  for (int id : m.removed) {
    // An id dropped and taken again within the frame is not removed, since the loop below writes
    // its new pointer.
    if (!m.pointers.contains(id)) input.RemovePointer(id);
  }
  m.removed.clear();
  for (const auto& [id, pointer] : m.pointers)
    input.SetPointer(id, pointer.position, pointer.pressed, pointer.button);

  // Controls: held by any key or pad button, or pressed and let go within this frame.
  std::set<std::string_view> held = m.downThisFrame;
  std::vector<Engine::Vec2> pushes;
  for (SDL_Scancode key : m.heldKeys) {
    if (const auto control = ControlOfKey(key)) held.insert(*control);
    if (const auto axis = AxisOfKey(key)) pushes.push_back(*axis);
  }
  for (const auto& [instance, pad] : m.pads) {
    for (SDL_GameControllerButton button : pad.held) {
      if (const auto control = ControlOfPadButton(button)) held.insert(*control);
      if (const auto axis = AxisOfPadButton(button)) pushes.push_back(*axis);
    }
    // A centred stick adds zero and leaves the keys' pushes as they are.
    pushes.push_back(PadStickAxes(pad.x, pad.y));
  }
  // Only controls this object held last frame are let go, so a button held by other means is left
  // alone. A key tapped within one frame is in `held` through downThisFrame, and is let go here a
  // frame later.
  for (std::string_view control : m.shownHeld) {
    if (!held.contains(control)) input.SetButton(control, false);
  }
  for (std::string_view control : held) input.SetButton(control, true);
  // Moved only after both loops have used it; `held` must not be read below this line.
  m.shownHeld = std::move(held);

  // Push buttons and toggles react to the key going down, once.
  for (std::string_view control : m.downThisFrame) ClickControl(world, control);

  // Keys take the stick while they push it, and let go of it once when they stop, so a
  // finger on the stick is not overruled by keys nobody presses.
  const Engine::Vec2 axes = CombineAxes(pushes);
  if (axes != Engine::Vec2(0.0f) || m.lastAxes != Engine::Vec2(0.0f)) {
    Engine::HoldJoystickAxes(world, axes.x, axes.y);
  }
  m.lastAxes = axes;
}

}  // namespace Zavrin::Desktop
