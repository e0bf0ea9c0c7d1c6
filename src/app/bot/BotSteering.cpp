#include "app/bot/BotSteering.h"

#include <algorithm>
#include <cmath>

namespace Zavrin::App {

float BotSteering::HeadingError(const Engine::Vec3& position, const Engine::Vec3& forward,
                                const Engine::Vec3& goal) {
  const Engine::Vec2 ahead(forward.x, forward.z);
  const Engine::Vec2 toGoal(goal.x - position.x, goal.z - position.z);
  if (glm::dot(toGoal, toGoal) < 1e-8f || glm::dot(ahead, ahead) < 1e-8f) return 0.0f;
  // Turning right takes +Z toward +X: the goal is to the right when ahead × toGoal points up.
  const float cross = ahead.y * toGoal.x - ahead.x * toGoal.y;
  const float dot = glm::dot(ahead, toGoal);
  return std::atan2(cross, dot) * Engine::Rad2Deg;
}

BotAxes BotSteering::Toward(const Engine::Vec3& position, const Engine::Vec3& forward,
                            const Engine::Vec3& goal) {
  const float error = HeadingError(position, forward, goal);
  BotAxes axes;
  axes.horizontal = std::clamp(error / FullTurnDegrees, -1.0f, 1.0f);
  const float off = std::abs(error);
  if (off <= DriveConeDegrees) {
    // Full speed straight on, easing off toward the edge of the cone so it does not overshoot.
    axes.vertical = 1.0f - 0.5f * (off / DriveConeDegrees);
  } else {
    axes.vertical = CreepSpeed;
  }
  return axes;
}

BotAxes BotSteering::AwayFrom(const Engine::Vec3& position, const Engine::Vec3& forward,
                              const Engine::Vec3& threat) {
  Engine::Vec3 away = position - threat;
  away.y = 0.0f;
  if (glm::dot(away, away) < 1e-8f) away = forward;  // standing on it: keep going
  return Toward(position, forward, position + away);
}

int BotSteering::FlyStep(float height, float goalHeight) {
  if (goalHeight > height + HeightTolerance) return 1;
  if (goalHeight < height - HeightTolerance) return -1;
  return 0;
}

}  // namespace Zavrin::App
