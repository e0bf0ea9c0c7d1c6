#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Engine {
class FieldReader;
class Object;
}  // namespace Engine

namespace Zavrin {

/// A slow motion of the whole game, kept on the main camera: the time scale drops to
/// `slowMotionTimeScale` for a number of real seconds (not slowed game seconds), then returns
/// to 1. A new start cancels a running one and begins again. Gameplay reaches it through
/// CamSlowMotionDelayUtility::CamSlow.
///
/// Template: { "type": "CamSlowMotionDelay", "slowMotionTimeScale": 0.2 }
class CamSlowMotionDelay : public Engine::Behaviour {
 public:
  static constexpr float DefaultSlowMotionTimeScale = 0.2f;

  std::string_view TypeName() const override { return "CamSlowMotionDelay"; }

  float GetSlowMotionTimeScale() const { return m_SlowMotionTimeScale; }
  void SetSlowMotionTimeScale(float scale) { m_SlowMotionTimeScale = scale; }
  /// Whether a slow motion is running now.
  bool IsSlowing() const { return IsRoutineRunning(m_Running); }

  /// Stops this behaviour's routines and slows the game for `duration` real seconds.
  void StartSlowMotionDelay(float duration);
  Engine::Routine SlowMotionRoutine(float duration);

  static bool AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields);

 protected:
  /// A camera deactivated or destroyed mid slow motion would leave the whole game slowed for
  /// good (its routine stops with it); normal speed comes back instead.
  void OnDisable() override;

 private:
  float m_SlowMotionTimeScale = DefaultSlowMotionTimeScale;
  Engine::RoutineHandle m_Running;
};

}  // namespace Zavrin
