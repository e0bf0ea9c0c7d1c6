#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine {
class FieldReader;
class Object;
}  // namespace Engine

namespace Zavrin {

/// A door of the home room placed in the scene. The creature passing it is sent to the door's
/// destination, the HUD's home pointer is switched, and the process remembers whether the
/// creature is now inside. Template fields "toPoint" [x, y, z], "isHideHomeIcon".
class HomeEntry final : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "HomeEntry"; }

  /// The creature is inside the home room. Kept across games; only passing a door changes it.
  static inline bool IsEnterRoom = false;

  void OnTriggerEnter(Engine::Collider& other) override;

  /// Adds a door to `object` from its template entry ("toPoint", "isHideHomeIcon").
  static bool AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields);

  const Engine::Vec3& ToPoint() const { return _toPoint; }
  /// True for the door that leads into the room (the home pointer hides behind it).
  bool IsHideHomeIcon() const { return _isHideHomeIcon; }
  void SetDestination(const Engine::Vec3& toPoint, bool isHideHomeIcon) {
    _toPoint = toPoint;
    _isHideHomeIcon = isHideHomeIcon;
  }

 private:
  Engine::Vec3 _toPoint{0.0f};
  bool _isHideHomeIcon = false;
};

}  // namespace Zavrin
