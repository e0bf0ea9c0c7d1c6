#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {

class Collider;

/// A scripted component. Awake runs once when the object is first active; Start runs once
/// before the first Update of an enabled behaviour; Update and LateUpdate run every frame
/// while active and enabled. OnEnable and OnDisable come in pairs: an Awake that switches its
/// behaviour off gets neither. Routines started here are owned by this behaviour: they stop
/// when StopAllRoutines is called, when the object is deactivated, and when it is destroyed.
class Behaviour : public Component {
 public:
  ~Behaviour() override;
  std::string_view TypeName() const override { return "Behaviour"; }

  /// Starts `routine` at once: it runs until its first wait before this returns.
  /// An inactive behaviour starts nothing (a warning is logged) and gets an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  /// Named entry point for animation events and messages (Object::SendMessage). Returns
  /// true when `method` is one of this behaviour's; the argument is present for float events.
  virtual bool OnMessage(std::string_view method, std::optional<float> argument);

  // Hooks (OnEnable, OnDisable and OnDestroy come from Component) --------------------------
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 protected:
  void OnLiveChanged(bool live) override;

 private:
  friend class World;
  bool m_Awoken = false;
  bool m_Started = false;
  bool m_Registered = false;
  std::size_t m_Slot = 0;        // index in the world's behaviour list while registered
  bool m_EnableHookRan = false;  // OnEnable ran and its OnDisable is still due
};

}  // namespace Engine
