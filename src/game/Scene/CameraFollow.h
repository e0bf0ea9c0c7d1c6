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
/// building between the creature and that place, or just beside the line to it (the camera
/// would look into its wall), pulls the camera in, in front of the wall, at once; once the way
/// is clear it glides back out instead of jumping, so swimming along a wall's edge does not make
/// the view flicker between near and far.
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
  /// How far beside the line to the camera a wall still counts as in the way (the view's width
  /// around the camera).
  static constexpr float ProbeRadius = 0.6f;
  /// How fast the camera goes back out once nothing is in the way: the share of the way left
  /// after one second is e^-rate.
  static constexpr float ClearanceRecovery = 3.0f;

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
  /// How far from `pivot` toward `place` the camera may go: short of the first building on the
  /// line or just beside it; the whole way when there is none.
  float FreeDistance(const Engine::Vec3& pivot, const Engine::Vec3& place) const;

  Engine::ObjectRef m_Target;
  bool m_HasFixedTarget = false;
  int m_TargetEntityId = 0;
  bool m_Snapped = false;      // the first frame with a target puts the camera in place at once
  Engine::Vec3 m_Place{0.0f};  // the eased place behind the creature, before any wall pulls it in
  float m_Clearance = 1.0f;    // the share of the way to m_Place the camera is now let go
  float m_Distance = DefaultDistance;
  float m_Height = DefaultHeight;
  float m_LookHeight = DefaultLookHeight;
  float m_Smoothing = DefaultSmoothing;
};

}  // namespace Zavrin
