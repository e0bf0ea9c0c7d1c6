#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Rect.h"
#include "game/UI/HudWidgetRects.h"

namespace Engine {
class RectTransform;
class World;
}  // namespace Engine

namespace Zavrin {

/// The HUD's pointer to the home door (the object tagged "HomeEntry"): kept just above the
/// door's top edge on the screen, hidden while the scene has no door and while the creature is
/// inside. It stays on the screen and clear of the HUD's other widgets (the buttons, bars and
/// map drawn over it), moved the least way out from under them: at the top centre of a small
/// landscape screen the door often lies behind the pause and help buttons.
class HudHomePointer {
 public:
  static constexpr const char* HomeEntryTag = "HomeEntry";
  /// The gap between the door's top and the marker, in halves of the marker's height.
  static constexpr float MarginOfHalf = 0.25f;
  /// The gap left between the marker and a widget it is moved clear of, in screen pixels.
  static constexpr float ClearancePixels = 2.0f;

  /// `pointer` is a child of the HUD's root, whose other widgets it keeps clear of.
  void SetPointer(Engine::RectTransform* pointer) { _homeTransform = pointer; }
  /// Forgets the door (a new scene may have come): the next update looks it up anew.
  void Reset() { _homePoint.Reset(); }
  /// Shows or hides the pointer as the game asks (entering and leaving home).
  void SetShown(bool shown);
  void Update(Engine::World& world);

  /// Where a marker of `size` wanted at `wanted` (its middle) goes: the nearest spot to it that
  /// lies inside `screen` and overlaps none of `keepClear`; `wanted` pulled onto the screen
  /// when no such spot is found. Its list of spots to try is kept from call to call, so once
  /// grown it allocates nothing.
  Engine::Vec2 ClearSpot(Engine::Vec2 wanted, Engine::Vec2 size, const Engine::Rect& screen,
                         const std::vector<Engine::Rect>& keepClear);

 private:
  /// Where the marker's middle is wanted: just above the door's top, projected on the screen.
  static Engine::Vec2 Wanted(const Engine::Vec3& doorTop, Engine::Vec2 size);

  Engine::RectTransform* _homeTransform = nullptr;
  Engine::ObjectRef _homePoint;
  /// The HUD's other widgets, the marker keeps clear of.
  HudWidgetRects _widgets;
  std::vector<Engine::Vec2> _candidates;
};

}  // namespace Zavrin
