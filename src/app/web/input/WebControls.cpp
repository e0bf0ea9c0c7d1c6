#include "app/web/input/WebControls.h"

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/input/PointerMapping.h"
#include "app/web/input/BrowserControlNames.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/VirtualJoystick.h"

// The page's side (input.js).
extern "C" {
/// Listens on the canvas and the page; `code` names a key (KeyboardEvent.code) the game binds,
/// by our key number, so the page keeps it from scrolling.
void zavrin_input_start();
void zavrin_input_bind_key(const char* code, int key);
/// Moves up to `capacity` queued events into `events`, EventFields numbers each; how many.
int zavrin_input_take(double* events, int capacity);
/// The canvas's size in CSS pixels.
void zavrin_input_canvas_size(double* width, double* height);
/// Up to `capacity` connected pads in the standard layout: index, left stick x and y, then a
/// bit per button held. How many.
int zavrin_input_pads(double* pads, int capacity);
/// Whether a test watches what the on-screen controls do (Module.zavrinControlsProbe).
int zavrin_input_watched();
/// The stick, the names of the control buttons held and of those lit (taking presses), each
/// list comma-separated.
void zavrin_input_publish(int stickHeld, double stickX, double stickY, const char* heldButtons,
                          const char* litButtons);
}

namespace Zavrin::Web {

namespace {

using App::Key;
using App::PadButton;

// What input.js queues, one kind a number.
enum EventKind {
  MouseDown = 1,
  MouseUp,
  MouseMove,
  MouseLeave,
  TouchStart,
  TouchMove,
  TouchEnd,
  KeyDown,
  KeyUp,
  Blur
};
constexpr int EventFields = 5;  // kind, id (button, finger or key), x, y (CSS pixels in the canvas), unused
constexpr int PadFields = 4;
constexpr int MaxEvents = 256;
constexpr int MaxPads = 4;

std::optional<Engine::PointerButton> MouseButton(int button) {
  switch (button) {
    case 0: return Engine::PointerButton::Primary;
    case 1: return Engine::PointerButton::Middle;
    case 2: return Engine::PointerButton::Secondary;
    default: return std::nullopt;
  }
}

}  // namespace

WebControls::WebControls() {
  for (const auto& [code, key] : BrowserKeyCodes) zavrin_input_bind_key(code, static_cast<int>(key));
  zavrin_input_start();
}

WebControls::~WebControls() = default;

void WebControls::Pump(Engine::World& world, int screenWidth, int screenHeight) {
  m_Controls.BeginFrame();

  double cssWidth = 1.0;
  double cssHeight = 1.0;
  zavrin_input_canvas_size(&cssWidth, &cssHeight);
  const Engine::Vec2 canvas(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
  const Engine::Vec2 screen(static_cast<float>(screenWidth), static_cast<float>(screenHeight));

  std::vector<double> events(static_cast<std::size_t>(MaxEvents) * EventFields);
  int count = 0;
  do {
    count = zavrin_input_take(events.data(), MaxEvents);
    for (int i = 0; i < count; ++i) {
      const double* e = &events[static_cast<std::size_t>(i) * EventFields];
      const int id = static_cast<int>(e[1]);
      // CSS pixels are not whole device pixels: the pixel's corner, as WindowToScreen expects.
      const Engine::Vec2 at = App::WindowToScreen(
          Engine::Vec2(static_cast<float>(e[2]) - 0.5f, static_cast<float>(e[3]) - 0.5f), canvas, screen);
      switch (static_cast<int>(e[0])) {
        case MouseDown:
          if (const auto button = MouseButton(id))
            m_Controls.PointerDown(App::ControlInput::MousePointer, at, *button);
          break;
        case MouseUp:
          m_Controls.PointerMove(App::ControlInput::MousePointer, at);
          if (const auto button = MouseButton(id))
            m_Controls.PointerUp(App::ControlInput::MousePointer, *button, false);
          break;
        case MouseMove: m_Controls.PointerMove(App::ControlInput::MousePointer, at); break;
        case MouseLeave: m_Controls.MouseLeft(); break;
        case TouchStart:
          m_Controls.PointerDown(m_Controls.FingerPointer(0, id), at, Engine::PointerButton::Primary);
          break;
        case TouchMove:
        case TouchEnd: {
          const int pointer = m_Controls.KnownFingerPointer(0, id);
          if (pointer < 0) break;
          m_Controls.PointerMove(pointer, at);
          if (static_cast<int>(e[0]) == TouchEnd)
            m_Controls.PointerUp(pointer, Engine::PointerButton::Primary, true);
          break;
        }
        case KeyDown: m_Controls.KeyDown(static_cast<Key>(id)); break;
        case KeyUp: m_Controls.KeyUp(static_cast<Key>(id)); break;
        case Blur: m_Controls.LetGoOfEverything(); break;
        default: break;
      }
    }
  } while (count == MaxEvents);

  // Pads are polled: what changed since the last frame becomes presses and releases.
  double pads[MaxPads * PadFields] = {};
  const int padCount = zavrin_input_pads(pads, MaxPads);
  std::map<int, PadSeen> seen;
  for (int p = 0; p < padCount; ++p) {
    const double* pad = &pads[p * PadFields];
    const int index = static_cast<int>(pad[0]);
    const auto bits = static_cast<unsigned>(pad[3]);
    PadSeen& now = seen[index];
    const PadSeen before = m_Pads[index];
    for (int b = 0; b < StandardPadButtonCount; ++b) {
      now.held[b] = (bits >> b & 1u) != 0;
      const std::optional<PadButton> button = StandardPadButton(b);
      if (!button) continue;
      if (now.held[b] && !before.held[b]) m_Controls.PadButtonDown(index, *button);
      if (!now.held[b] && before.held[b]) m_Controls.PadButtonUp(index, *button);
    }
    m_Controls.PadStick(index, static_cast<float>(pad[1]), static_cast<float>(pad[2]));
  }
  for (const auto& [index, pad] : m_Pads) {
    if (!seen.contains(index)) m_Controls.PadRemoved(index);
  }
  m_Pads = std::move(seen);
  m_Controls.EndFrame(world);
  if (zavrin_input_watched() != 0) Publish(world);
}

void WebControls::Publish(const Engine::World& world) const {
  const Engine::VirtualJoystick* stick = nullptr;
  std::string held;
  std::string lit;
  const auto add = [](std::string& list, const std::string& name) {
    list += (list.empty() ? "" : ",") + name;
  };
  world.ForEachObject(false, [&](const Engine::Object& object) {
    if (stick == nullptr) stick = object.GetComponent<Engine::VirtualJoystick>();
    if (const auto* button = object.GetComponent<Engine::ControlButton>()) {
      if (button->GetButton()) add(held, button->GetName());
      if (button->IsActivated()) add(lit, button->GetName());
    }
    return true;
  });
  const Engine::Vec2 axes = stick != nullptr ? stick->GetAxes() : Engine::Vec2(0.0f);
  zavrin_input_publish(stick != nullptr && stick->IsHeld() ? 1 : 0, axes.x, axes.y, held.c_str(),
                       lit.c_str());
}

}  // namespace Zavrin::Web
