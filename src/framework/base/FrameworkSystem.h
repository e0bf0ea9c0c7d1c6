#pragma once

#include "engine/core/System.h"
#include "framework/base/ModuleRegistry.h"

namespace Framework {

/// Puts the framework's modules into the world's frame (phase 3). It does not own the
/// registry: the world destroys its objects before its systems, and modules shut down while
/// the objects still exist. Add it with world.AddSystem(std::make_unique<FrameworkSystem>(modules)).
class FrameworkSystem : public Engine::System {
 public:
  explicit FrameworkSystem(ModuleRegistry& modules) : m_Modules(modules) {}

  void FrameworkUpdate(float dt, float realDt) override { m_Modules.Update(dt, realDt); }
  ModuleRegistry& Modules() { return m_Modules; }

 private:
  ModuleRegistry& m_Modules;
};

}  // namespace Framework
