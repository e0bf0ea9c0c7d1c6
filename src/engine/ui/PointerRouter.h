#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerState.h"

namespace Engine {

class InputState;
class Object;
class UiScene;

/// Turns the pointers of each frame's InputState into enter, exit, down, up, click and
/// drag events on the objects under them. Enter and exit reach every object from the hit
/// up to the root that the pointer came over or left; the other events reach the nearest
/// object at or above the hit with a handler for them (a click on a button's label reaches
/// the button). Objects are remembered between frames by instance id, so destroyed ones
/// are skipped, never touched.
class PointerRouter {
 public:
  /// Pixels a pressed pointer must move before a drag begins.
  float dragThreshold = 5.0f;

  void Process(const InputState& input, const UiScene& scene);

 private:
  struct Ref {
    Object* object = nullptr;
    std::uint64_t id = 0;
  };
  struct Tracked {
    int id = 0;
    Vec2 position{0.0f};
    bool pressed = false;
    std::vector<Ref> hovered;  // hit first, then its ancestors
    Ref press;                 // receives up
    Ref click;                 // receives click if released over it
    Ref drag;                  // receives drag events
    Vec2 pressPosition{0.0f};
    bool dragging = false;
    bool eligibleForClick = false;
    PointerButton button = PointerButton::Primary;  // of the current (or last) press
  };

  void Step(Tracked& tracked, const PointerState& now, bool present, const UiScene& scene);
  void Hover(Tracked& tracked, Object* hit, const PointerEventData& event, const UiScene& scene);
  void Press(Tracked& tracked, Object* hit, const PointerEventData& event);
  void Hold(Tracked& tracked, PointerEventData& event, const UiScene& scene);
  void Release(Tracked& tracked, Object* hit, const PointerEventData& event, const UiScene& scene);

  std::vector<Tracked> m_Tracked;
};

}  // namespace Engine
