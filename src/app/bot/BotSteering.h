#pragma once

#include "engine/core/Math.h"

namespace Zavrin::App {

/// Where the bot holds the stick: horizontal turns (positive: right), vertical drives
/// (positive: forward), each -1..1, as the on-screen joystick reads them.
struct BotAxes {
  float horizontal = 0.0f;
  float vertical = 0.0f;
  bool operator==(const BotAxes&) const = default;
};

/// Turns a wish ("go there", "get away from that") into stick positions and flight steps, the
/// way a thumb would: turn toward the goal, drive while it lies roughly ahead, and turn nearly
/// on the spot when it lies behind. Headings are measured on the ground plane.
class BotSteering {
 public:
  /// A heading error this large (degrees) turns at full stick.
  static constexpr float FullTurnDegrees = 40.0f;
  /// Beyond this error the creature only creeps forward while it turns.
  static constexpr float DriveConeDegrees = 75.0f;
  static constexpr float CreepSpeed = 0.2f;
  /// Height difference (units) below which no flight step is taken.
  static constexpr float HeightTolerance = 1.0f;

  /// Signed angle in degrees from `forward` to the direction of `goal`, on the ground plane:
  /// positive when the goal lies to the right, 0 when it stands on the position.
  static float HeadingError(const Engine::Vec3& position, const Engine::Vec3& forward,
                            const Engine::Vec3& goal);
  static BotAxes Toward(const Engine::Vec3& position, const Engine::Vec3& forward, const Engine::Vec3& goal);
  /// Straight away from `threat`.
  static BotAxes AwayFrom(const Engine::Vec3& position, const Engine::Vec3& forward,
                          const Engine::Vec3& threat);
  /// +1 to fly up a step, -1 down, 0 to stay at this height.
  static int FlyStep(float height, float goalHeight);
};

}  // namespace Zavrin::App
