#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace Engine {
class FieldReader;
class Object;
}  // namespace Engine

namespace Zavrin {

/// Keeps the main camera behind and above the creature and looking at it, easing toward that
/// place so that turns and level changes do not jerk the view. The creature is the entity of the
/// data node "PlayerId"; a new game's creature is picked up as soon as it is shown. Moves in
/// LateUpdate, after the frame's own moves; with no creature the camera stays where it is. A
/// building between the creature and that place pulls the camera in, in front of its wall.
///
/// Template: { "type": "CameraFollow", "distance": 9, "height": 5, "lookHeight": 1, "smoothing": 4 }
class CameraFollow : public Engine::Behaviour {
 public:
  static constexpr float DefaultDistance = 9.0f;
  static constexpr float DefaultHeight = 5.0f;
  static constexpr float DefaultLookHeight = 1.0f;
  static constexpr float DefaultSmoothing = 4.0f;
  /// How far in front of a building the camera stops when one stands between it and the creature.
  static constexpr float WallMargin = 0.3f;

  std::string_view TypeName() const override { return "CameraFollow"; }

  /// Follows this object instead of the player entity (nullptr: back to the player entity).
  void SetTarget(Engine::Object* target);
  /// The object followed now; nullptr when there is none.
  Engine::Object* GetTarget() const { return m_Target.Get(); }

  void SetDistance(float distance) { m_Distance = distance; }
  void SetHeight(float height) { m_Height = height; }
  void SetLookHeight(float lookHeight) { m_LookHeight = lookHeight; }
  /// How fast the camera closes on its place: the share of the gap left after one second is
  /// e^-smoothing. 0 snaps at once.
  void SetSmoothing(float smoothing) { m_Smoothing = smoothing; }

  /// Where the camera wants to be for a target at `position` heading along `forward`: `distance`
  /// behind it on the ground plane and `height` above it. A target heading straight up or down
  /// keeps the camera behind along world -Z.
  static Engine::Vec3 PlaceBehind(const Engine::Vec3& position, const Engine::Vec3& forward, float distance,
                                  float height);

  void LateUpdate() override;

  static bool AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields);

 private:
  Engine::Object* ResolveTarget();
  /// `place`, or the point short of the first building on the way to it from `pivot`.
  Engine::Vec3 KeepOutOfBuildings(const Engine::Vec3& pivot, const Engine::Vec3& place) const;

  Engine::ObjectRef m_Target;
  bool m_HasFixedTarget = false;
  int m_TargetEntityId = 0;
  bool m_Snapped = false;  // the first frame with a target puts the camera in place at once
  float m_Distance = DefaultDistance;
  float m_Height = DefaultHeight;
  float m_LookHeight = DefaultLookHeight;
  float m_Smoothing = DefaultSmoothing;
};

}  // namespace Zavrin
