#pragma once

#include <cstdint>

namespace Engine {

/// The frame clock. Game time follows the time scale; real time does not.
/// Clocks are doubles so that hours of play keep millisecond precision.
struct Time {
  static constexpr float FixedDeltaTime = 0.02f;  // seconds of game time per physics step
  /// Longest game-time step one frame may take; a hitch is stretched, not simulated in full.
  static constexpr float MaximumDeltaTime = 0.1f;

  float deltaTime = 0.0f;          // game seconds of this frame (real step × time scale, capped)
  float unscaledDeltaTime = 0.0f;  // real seconds of this frame
  float timeScale = 1.0f;          // 0 stops game time, fixed steps and game-time routines
  double time = 0.0;               // game seconds since start
  double unscaledTime = 0.0;       // real seconds since start, as stepped
  double realtimeSinceStartup = 0.0;
  double fixedTime = 0.0;       // game seconds of physics steps taken
  std::int64_t frameCount = 0;  // frames stepped so far (the current one included)
  std::int64_t fixedStepCount = 0;
};

}  // namespace Engine
