/*
 * Slows the whole world by lowering its time scale, waits in a routine and sets the scale back to
 * 1. The handle of that routine is the shared state: it tells whether a slow motion is running and
 * lets the disable hook end it early.
 */
#include "game/Scene/CamSlowMotionDelay.h"

#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"

namespace Zavrin {

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
  // An older routine left running would set the scale to 1 at its own, earlier end and cut the new
  // slow motion short.
  StopAllRoutines();
  m_Running = StartRoutine(SlowMotionRoutine(duration));
}

Engine::Routine CamSlowMotionDelay::SlowMotionRoutine(float duration) {
  Engine::World& world = GetWorld();
  world.SetTimeScale(m_SlowMotionTimeScale);
  // Measured in scaled time, 2 seconds at scale 0.2 would last 10 real ones.
  const double until = world.GetTime().realtimeSinceStartup + static_cast<double>(duration);
  while (world.GetTime().realtimeSinceStartup < until) co_await Engine::NextFrame{};
  world.SetTimeScale(1.0f);
}

void CamSlowMotionDelay::OnDisable() {
  // Only switching the behaviour off leaves its routine running, to end as it would.
  const bool routinesEnd = !GetObject().IsActiveInHierarchy() || GetObject().IsDestroyRequested();
  if (!routinesEnd || !IsSlowing()) return;
  StopRoutine(m_Running);
  GetWorld().SetTimeScale(1.0f);
}

bool CamSlowMotionDelay::AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields) {
  namespace Rules = Engine::TemplateFieldRules;
  if (!Rules::CheckKnown(fields, {"slowMotionTimeScale"})) return false;
  float scale = 0.0f;
  if (!Rules::ReadFloat(fields, "slowMotionTimeScale", DefaultSlowMotionTimeScale, 0.0f,
                        std::numeric_limits<float>::max(), scale)) {
    return false;
  }
  auto& slow = object.AddComponent<CamSlowMotionDelay>();
  slow.SetSlowMotionTimeScale(scale);
  Rules::ApplyEnabled(slow, fields);
  return true;
}

}  // namespace Zavrin
