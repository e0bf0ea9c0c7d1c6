#pragma once

#include "engine/core/Math.h"

namespace Engine {
class Object;
class PhysicsWorld;
class SphereCollider;
struct QueryHint;
}  // namespace Engine

namespace Zavrin {

/// How prey and the whale drift: a long slow swim toward a point, turned toward it, and the
/// contact test that makes them pick another point.
class PreyRoaming {
 public:
  PreyRoaming() = delete;

  /// Whole seconds of one swim: drawn from 52 up to 119.
  static constexpr int MinSwimSeconds = 52;
  static constexpr int MaxSwimSecondsExclusive = 120;

  /// Turns `creature` toward `target` and starts a swim of its local position there. The
  /// swims started before keep running (the newest wins where they overlap).
  static void SwimTo(Engine::Object& creature, const Engine::Vec3& target);
  /// The sphere of `sphere` (its centre added to the creature's position as it is) touches a
  /// collider on the layers "Building" or "CollectionItem" of `physics` (the creature's world's).
  /// False without a sphere. A creature asking every frame keeps a `hint` between its asks.
  static bool TouchesObstacle(Engine::PhysicsWorld& physics, const Engine::Object& creature,
                              const Engine::SphereCollider* sphere, Engine::QueryHint* hint = nullptr);
};

}  // namespace Zavrin
