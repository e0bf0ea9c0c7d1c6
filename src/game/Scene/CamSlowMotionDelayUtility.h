#pragma once

namespace Engine {
class World;
}

namespace Zavrin {

class CamSlowMotionDelay;

/// Slow motion for gameplay code that holds no camera.
class CamSlowMotionDelayUtility {
 public:
  /// Slows the game of the running world for `delay` real seconds through the main camera's
  /// CamSlowMotionDelay (added to the camera when it has none). Without a main camera nothing
  /// happens and a warning says so; returns the behaviour used, or nullptr.
  static CamSlowMotionDelay* CamSlow(float delay);
  /// The same in `world`.
  static CamSlowMotionDelay* CamSlow(Engine::World& world, float delay);
};

}  // namespace Zavrin
