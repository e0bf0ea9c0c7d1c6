#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/replay/ReplayFormat.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerState.h"

namespace Engine {
class World;
}

namespace Zavrin::App {

/// The inputs the game reads as state rather than as calls: the input state's pointers, axes
/// and buttons, the axes of every active on-screen stick (in the world's order) and the
/// screen the UI is laid out on. A recorder compares what the inputs left before a step with
/// what the step before left, so it writes only what someone changed.
struct InputSnapshot {
  std::vector<Engine::PointerState> pointers;
  std::map<std::string, float, std::less<>> axes;
  std::map<std::string, bool, std::less<>> buttons;
  std::vector<Engine::Vec2> sticks;
  Engine::Vec2 screen{0.0f};

  static InputSnapshot Capture(Engine::World& world);
};

/// Appends to `out` the events, all of `frame`, that turn `before` into `after`: the screen,
/// pointers that went away, pointers set, axes forgotten, axes and buttons set, then sticks.
void AppendInputChanges(const InputSnapshot& before, const InputSnapshot& after, std::int64_t frame,
                        std::vector<ReplayEvent>& out);

/// Screens a replay may lay the UI out on: from a pixel to far beyond any display, so a
/// broken file can not give the layout and the cameras a zero or absurd size.
inline constexpr float MaxScreenSide = 16384.0f;
bool IsPlausibleScreen(float width, float height);

/// Applies a state event (axis, axis-off, button, pointer, pointer-off, stick, screen) to the
/// world. False when the event is of another kind, names a stick the world does not have or
/// a screen that is not plausible.
bool ApplyInputEvent(Engine::World& world, const ReplayEvent& event);

}  // namespace Zavrin::App
