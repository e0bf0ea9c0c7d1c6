#pragma once

#include "engine/core/ObjectRef.h"

namespace Engine {
class RectTransform;
class World;
}  // namespace Engine

namespace Zavrin {

/// The HUD's pointer to the home door (the object tagged "HomeEntry"): kept just above the
/// door's top edge on the screen, hidden while the scene has no door and while the creature is
/// inside.
class HudHomePointer {
 public:
  static constexpr const char* HomeEntryTag = "HomeEntry";
  /// The gap between the door's top and the marker, in halves of the marker's height.
  static constexpr float MarginOfHalf = 0.25f;

  void SetPointer(Engine::RectTransform* pointer) { _homeTransform = pointer; }
  /// Forgets the door (a new scene may have come): the next update looks it up anew.
  void Reset() { _homePoint.Reset(); }
  /// Shows or hides the pointer as the game asks (entering and leaving home).
  void SetShown(bool shown);
  void Update(Engine::World& world);

 private:
  Engine::RectTransform* _homeTransform = nullptr;
  Engine::ObjectRef _homePoint;
};

}  // namespace Zavrin
