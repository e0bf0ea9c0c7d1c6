/*
 * Records and replays the input a world holds as state. Capture copies that state out of the
 * world, AppendInputChanges compares two such copies and writes the differences as events, and
 * ApplyInputEvent puts one event back into a world. Sticks are known only by their place in the
 * world's component list, so recording and playback must see them in the same order.
 */
#include "app/replay/ReplayInputs.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VirtualJoystick.h"

namespace Zavrin::App {

namespace {

using Kind = ReplayEvent::Kind;

const Engine::PointerState* FindPointer(const std::vector<Engine::PointerState>& pointers, int id) {
  for (const Engine::PointerState& pointer : pointers) {
    if (pointer.id == id) return &pointer;
  }
  return nullptr;
}

// Leaves out the id, since the caller has already matched the two by it. Positions are compared
// exactly, so the smallest movement counts as a change.
bool SamePointer(const Engine::PointerState& a, const Engine::PointerState& b) {
  return a.position == b.position && a.pressed == b.pressed && a.button == b.button;
}

ReplayEvent Event(std::int64_t frame, Kind kind) {
  ReplayEvent event;
  event.frame = frame;
  event.kind = kind;
  return event;
}

}  // namespace

// Each comparison states what must hold, so a NaN side, for which they are false, is refused too.
bool IsPlausibleScreen(float width, float height) {
  return width >= 1.0f && height >= 1.0f && width <= MaxScreenSide && height <= MaxScreenSide;
}

InputSnapshot InputSnapshot::Capture(Engine::World& world) {
  InputSnapshot snapshot;
  const Engine::InputState& input = world.GetSystem<Engine::UISystem>().GetInput();
  snapshot.pointers = input.GetPointers();
  snapshot.axes = input.GetAxes();
  snapshot.buttons = input.GetButtons();
  for (const Engine::VirtualJoystick* stick : world.FindComponents<Engine::VirtualJoystick>())
    snapshot.sticks.push_back(stick->GetAxes());
  if (const auto* render = world.FindSystem<Engine::RenderSystem>())
    snapshot.screen = render->GetScreenSize();
  return snapshot;
}

void AppendInputChanges(const InputSnapshot& before, const InputSnapshot& after, std::int64_t frame,
                        std::vector<ReplayEvent>& out) {
  if (after.screen != before.screen) {
    ReplayEvent e = Event(frame, Kind::Screen);
    e.x = after.screen.x;
    e.y = after.screen.y;
    out.push_back(std::move(e));
  }
  // Removals are found by walking the old list, additions and changes by walking the new one;
  // neither pass alone would see both.
  for (const Engine::PointerState& pointer : before.pointers) {
    if (FindPointer(after.pointers, pointer.id) == nullptr) {
      ReplayEvent e = Event(frame, Kind::PointerOff);
      e.id = pointer.id;
      out.push_back(std::move(e));
    }
  }
  for (const Engine::PointerState& pointer : after.pointers) {
    const Engine::PointerState* old = FindPointer(before.pointers, pointer.id);
    if (old != nullptr && SamePointer(*old, pointer)) continue;
    ReplayEvent e = Event(frame, Kind::Pointer);
    e.id = pointer.id;
    e.x = pointer.position.x;
    e.y = pointer.position.y;
    e.pressed = pointer.pressed;
    e.button = static_cast<int>(pointer.button);
    out.push_back(std::move(e));
  }
  for (const auto& [name, value] : before.axes) {
    if (!after.axes.contains(name)) {
      ReplayEvent e = Event(frame, Kind::AxisOff);
      e.name = name;
      out.push_back(std::move(e));
    }
  }
  for (const auto& [name, value] : after.axes) {
    const auto old = before.axes.find(name);
    // An axis that is new gets an event even at 0, because being set and being absent are
    // different states here.
    if (old != before.axes.end() && old->second == value) continue;
    ReplayEvent e = Event(frame, Kind::Axis);
    e.name = name;
    e.x = value;
    out.push_back(std::move(e));
  }
  for (const auto& [name, down] : after.buttons) {
    // A known button is compared with its old state; a new one writes an event only when it is
    // down.
    const auto old = before.buttons.find(name);
    // A button never set reads as up.
    if (old != before.buttons.end() ? old->second == down : !down) continue;
    ReplayEvent e = Event(frame, Kind::Button);
    e.name = name;
    e.pressed = down;
    out.push_back(std::move(e));
  }
  for (std::size_t i = 0; i < after.sticks.size(); ++i) {
    // A stick that was not there before started at rest.
    const Engine::Vec2 old = i < before.sticks.size() ? before.sticks[i] : Engine::Vec2(0.0f);
    if (old == after.sticks[i]) continue;
    ReplayEvent e = Event(frame, Kind::Stick);
    // The position in the snapshot is the id ApplyInputEvent later uses as an index.
    e.id = static_cast<int>(i);
    e.x = after.sticks[i].x;
    e.y = after.sticks[i].y;
    out.push_back(std::move(e));
  }
}

bool ApplyInputEvent(Engine::World& world, const ReplayEvent& event) {
  Engine::InputState& input = world.GetSystem<Engine::UISystem>().GetInput();
  switch (event.kind) {
    case Kind::Axis: input.SetAxis(event.name, event.x); return true;
    case Kind::AxisOff: input.RemoveAxis(event.name); return true;
    case Kind::Button: input.SetButton(event.name, event.pressed); return true;
    case Kind::Pointer:
      input.SetPointer(event.id, Engine::Vec2(event.x, event.y), event.pressed,
                       static_cast<Engine::PointerButton>(event.button));
      return true;
    case Kind::PointerOff: input.RemovePointer(event.id); return true;
    case Kind::Stick: {
      const std::vector<Engine::VirtualJoystick*> sticks = world.FindComponents<Engine::VirtualJoystick>();
      // The replayed world may hold fewer sticks than the recorded one, so the id is tested
      // against those present now. With two sticks, 0 and 1 pass and 2 returns false.
      if (event.id < 0 || static_cast<std::size_t>(event.id) >= sticks.size()) return false;
      sticks[static_cast<std::size_t>(event.id)]->SetAxes(event.x, event.y);
      return true;
    }
    case Kind::Screen:
      // The format lets a 0 x 0 screen through, so the size is tested before it reaches the render
      // system.
      if (!IsPlausibleScreen(event.x, event.y)) return false;
      world.GetSystem<Engine::RenderSystem>().SetScreenSize(Engine::Vec2(event.x, event.y));
      return true;
    // These are calls rather than state; ReplayPlayer::Apply handles them itself, and here they
    // end in false.
    case Kind::Operation:
    case Kind::Native:
    case Kind::Message: break;
  }
  return false;
}

}  // namespace Zavrin::App
