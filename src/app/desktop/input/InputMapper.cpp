/*
 * Translates SDL mouse, touch, keyboard, pad and window events into calls on one
 * App::ControlInput. HandleEvent brings pointer positions from window to screen coordinates and
 * turns SDL codes into the game's own keys and buttons; a code with no counterpart is dropped.
 * Pads are kept in a map by instance id: a device-added event puts one in, a device-removed event
 * takes it out, and axis and button events count only for pads in the map. Each frame runs
 * BeginFrame, then HandleEvent per event, then EndFrame, which hands the world to the controls.
 */
#include "app/desktop/input/InputMapper.h"

#include <SDL.h>

#include <map>
#include <optional>

#include "app/desktop/input/SdlControls.h"
#include "app/input/ControlInput.h"
#include "app/input/PointerMapping.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Zavrin::Desktop {
namespace {

// Buttons other than left, right and middle, such as the side buttons, give nullopt, and
// HandleEvent then ignores the press and the release alike.
std::optional<Engine::PointerButton> PointerButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return Engine::PointerButton::Primary;
    case SDL_BUTTON_RIGHT: return Engine::PointerButton::Secondary;
    case SDL_BUTTON_MIDDLE: return Engine::PointerButton::Middle;
    default: return std::nullopt;
  }
}

}  // namespace

struct InputMapper::Impl {
  ~Impl();

  Engine::Vec2 ScreenSize(Engine::World& world, Engine::Vec2 fallback) const;
  Engine::Vec2 WindowSize(Uint32 windowId, int width, int height) const;

  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID instance);

  App::ControlInput controls;
  // An open controller; the entry owns the handle, so whoever erases it must close it first.
  struct Pad {
    SDL_GameController* controller = nullptr;
    Sint16 x = 0;  // the left stick as its events last gave it (one axis an event)
    Sint16 y = 0;
  };
  // Keyed by instance id, which stays with a pad while it is connected; a device index can shift
  // when another pad comes or goes.
  std::map<SDL_JoystickID, Pad> pads;
  // True only when BeginFrame itself started SDL's controller subsystem, so that the destructor
  // stops nothing that other code started.
  bool startedControllers = false;
};

// The controllers are closed while the subsystem still runs; quitting it first would leave the
// handles in the map stale.
InputMapper::Impl::~Impl() {
  for (auto& [instance, pad] : pads) SDL_GameControllerClose(pad.controller);
  if (startedControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Engine::Vec2 InputMapper::Impl::ScreenSize(Engine::World& world, Engine::Vec2 fallback) const {
  // The UI is laid out on the render system's screen; pointers must land on the same pixels.
  if (const auto* render = world.FindSystem<Engine::RenderSystem>()) return render->GetScreenSize();
  // Without a render system the window size given to HandleEvent stands in for the screen.
  return fallback;
}

Engine::Vec2 InputMapper::Impl::WindowSize(Uint32 windowId, int width, int height) const {
  // Mouse events are in the window's own coordinates; ask the window when it is there.
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A window that reports a zero side is passed over, and the caller's size is used as for an
    // unknown window id.
    if (w > 0 && h > 0) return {static_cast<float>(w), static_cast<float>(h)};
  }
  return {static_cast<float>(width), static_cast<float>(height)};
}

// Takes a device index, not an instance id; the instance id can be asked for only once the
// controller is open, hence the duplicate check after opening.
void InputMapper::Impl::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads.contains(instance)) {
    SDL_GameControllerClose(controller);  // already open: SDL counts the references
    return;
  }
  pads[instance].controller = controller;
}

// An id that was never opened is ignored. The controls are told of the removal as well, since no
// further events will come from this pad.
void InputMapper::Impl::CloseController(SDL_JoystickID instance) {
  auto it = pads.find(instance);
  if (it == pads.end()) return;
  SDL_GameControllerClose(it->second.controller);
  pads.erase(it);
  controls.PadRemoved(instance);
}

InputMapper::InputMapper() : m_Impl(std::make_unique<Impl>()) {}
InputMapper::~InputMapper() = default;

void InputMapper::BeginFrame(Engine::World& /*world*/) {
  Impl& m = *m_Impl;
  // Pads only where the program runs a window (the loop has started SDL's video).
  if (!m.startedControllers && SDL_WasInit(SDL_INIT_VIDEO) != 0 &&
      SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
    // Tried each frame until it succeeds, because video may start after this object is made. If
    // the subsystem already runs, the flag stays false.
    m.startedControllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  m.controls.BeginFrame();
}

void InputMapper::HandleEvent(const SDL_Event& event, Engine::World& world, int windowWidth,
                              int windowHeight) {
  Impl& m = *m_Impl;
  App::ControlInput& controls = m.controls;
  // Serves as the screen size only when the world has no render system.
  const Engine::Vec2 fallback(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as touch events
      const Engine::Vec2 window = m.WindowSize(event.motion.windowID, windowWidth, windowHeight);
      controls.PointerMove(
          App::ControlInput::MousePointer,
          App::WindowToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                              window, m.ScreenSize(world, fallback)));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const auto button = PointerButtonOf(event.button.button);
      if (!button) break;
      const Engine::Vec2 window = m.WindowSize(event.button.windowID, windowWidth, windowHeight);
      const Engine::Vec2 position =
          App::WindowToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                              window, m.ScreenSize(world, fallback));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        controls.PointerDown(App::ControlInput::MousePointer, position, *button);
      } else {
        // The move comes first so that the release happens where the button came up, even if no
        // motion event reported that place.
        controls.PointerMove(App::ControlInput::MousePointer, position);
        controls.PointerUp(App::ControlInput::MousePointer, *button, false);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, so unlike the mouse no window size
      // is needed here.
      const Engine::Vec2 position =
          App::TouchToScreen({event.tfinger.x, event.tfinger.y}, m.ScreenSize(world, fallback));
      if (event.type == SDL_FINGERDOWN) {
        controls.PointerDown(controls.FingerPointer(event.tfinger.touchId, event.tfinger.fingerId), position,
                             Engine::PointerButton::Primary);
        break;
      }
      // Motion and release only look the finger up; a negative result means it is not known, and
      // the event is dropped.
      const int pointer = controls.KnownFingerPointer(event.tfinger.touchId, event.tfinger.fingerId);
      if (pointer < 0) break;
      controls.PointerMove(pointer, position);
      if (event.type == SDL_FINGERUP) controls.PointerUp(pointer, Engine::PointerButton::Primary, true);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat sends further key-down events while a key is held; only the first reaches the
      // controls.
      if (event.key.repeat != 0) break;
      const auto key = KeyOfScancode(event.key.keysym.scancode);
      if (!key) break;
      if (event.type == SDL_KEYDOWN) {
        controls.KeyDown(*key);
      } else {
        controls.KeyUp(*key);
      }
      break;
    }
    // SDL fills `which` with a device index when a pad is added but with an instance id when it is
    // removed.
    case SDL_CONTROLLERDEVICEADDED: m.OpenController(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: m.CloseController(event.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: {
      auto it = m.pads.find(event.caxis.which);
      if (it == m.pads.end()) break;
      Impl::Pad& pad = it->second;
      // The other axis keeps its last value. With x at 32767, an event setting y to -16384 sends
      // about (1, -0.5). Y stays positive downwards, as SDL gives it.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.x = event.caxis.value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.y = event.caxis.value;
      controls.PadStick(event.caxis.which, PadAxisUnit(pad.x), PadAxisUnit(pad.y));
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!m.pads.contains(event.cbutton.which)) break;
      const auto button = PadButtonOfSdl(static_cast<SDL_GameControllerButton>(event.cbutton.button));
      if (!button) break;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        controls.PadButtonDown(event.cbutton.which, *button);
      } else {
        controls.PadButtonUp(event.cbutton.which, *button);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys and buttons let go while another window has the focus never come back up.
        controls.LetGoOfEverything();
        // The stored axes are zeroed too; otherwise the next event for one axis would send the
        // other's old deflection again.
        for (auto& [instance, pad] : m.pads) pad.x = pad.y = 0;
      } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
        controls.MouseLeft();
      }
      break;
    default: break;
  }
}

void InputMapper::EndFrame(Engine::World& world) { m_Impl->controls.EndFrame(world); }

}  // namespace Zavrin::Desktop
