#pragma once

namespace Engine {

/// A world-wide service that takes part in the frame (physics, animators, the framework).
/// A world owns its systems; each hook runs once per frame (FixedStep once per physics step)
/// in the order documented on World::Step, systems of a phase ordered by Order().
class System {
 public:
  virtual ~System() = default;
  /// Lower runs first within a phase.
  virtual int Order() const { return 0; }
  /// Phase 2, once per 0.02 s physics step, after the routines waiting for it.
  virtual void FixedStep(float /*fixedDt*/) {}
  /// Phase 3: the framework's modules.
  virtual void FrameworkUpdate(float /*dt*/, float /*realDt*/) {}
  /// Phase 4, after the behaviours' Update: animators and the like.
  virtual void Update(float /*dt*/) {}
  /// Phase 4, after the behaviours' LateUpdate: followers that must see final positions.
  virtual void LateUpdate(float /*dt*/) {}
  /// Phase 5, after the end-of-frame routines.
  virtual void EndOfFrame() {}
};

}  // namespace Engine
