#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace Engine {
class Object;
}

namespace Zavrin {

/// The play scene's spawn areas (objects tagged "BornPoint": a box whose world position is the
/// centre and whose local scale x and z are its width and depth) and the player's last
/// published position.
class BornPointUtility {
 public:
  /// The tag of a spawn area.
  static constexpr const char* BornPointTag = "BornPoint";

  /// Forgets the cached areas and collects those of the current scene.
  static void Init();
  /// A random point of a random area at height posY; defaultPos (with a warning) when the
  /// scene has none.
  static Engine::Vec3 GetPositionFromBornPoints(float posY, Engine::Vec3 defaultPos);
  static void SetPlayerPosition(Engine::Vec3 position);
  /// The origin until the player first publishes its position.
  static Engine::Vec3 PlayerPosition();
  /// The number of cached areas (0 before the first search).
  static int CachedAreaCount();

 private:
  static void CollectAreas();
};

}  // namespace Zavrin
