#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Engine {

Behaviour::~Behaviour() {
  if (m_Registered) GetWorld().UnregisterBehaviour(*this);
  GetWorld().GetRoutines().StopAll(this);
}

void Behaviour::OnLiveChanged(bool live) {
  if (live) {
    if (!m_Awoken) {
      m_Awoken = true;
      Awake();
      // Awake switched itself off (no OnEnable, and so no OnDisable either), or off and on
      // again (the inner switch ran OnEnable already).
      if (!IsActiveAndEnabled() || m_EnableHookRan) return;
    }
    if (!m_Registered) {
      m_Registered = true;
      GetWorld().RegisterBehaviour(*this);
    }
    m_EnableHookRan = true;
    OnEnable();
    return;
  }
  if (m_EnableHookRan) {
    m_EnableHookRan = false;
    OnDisable();
  }
  if (m_Registered) {
    m_Registered = false;
    GetWorld().UnregisterBehaviour(*this);
  }
  // Deactivating the object ends its routines; switching the behaviour off does not.
  if (!GetObject().IsActiveInHierarchy() || GetObject().IsDestroyRequested()) StopAllRoutines();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!GetObject().IsActiveInHierarchy() || GetObject().IsDestroyRequested()) {
    Log(LogLevel::Warning,
        "Routine couldn't be started because the object '" + GetObject().GetName() + "' is inactive.");
    return {};
  }
  return GetWorld().GetRoutines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { GetWorld().GetRoutines().Stop(handle); }
void Behaviour::StopAllRoutines() { GetWorld().GetRoutines().StopAll(this); }
bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
  return GetWorld().GetRoutines().IsRunning(handle);
}

bool Behaviour::OnMessage(std::string_view, std::optional<float>) { return false; }

}  // namespace Engine
