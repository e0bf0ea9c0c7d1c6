/*
 * Keeps the modules in one priority-sorted list that a frame walks forwards and shutdown walks
 * backwards, with a map of plain pointers into it for lookup by type.
 */
#include "framework/base/ModuleRegistry.h"

#include <algorithm>

namespace Framework {

ModuleRegistry::~ModuleRegistry() { Shutdown(); }

void ModuleRegistry::Insert(std::type_index type, std::unique_ptr<Module> module) {
  ENGINE_ASSERT(!m_IsUpdating, "modules cannot be added during the framework update");
  ENGINE_ASSERT(!m_ByType.contains(type), "a module of this type is already registered");
  // The map's plain pointer must be taken before the move below empties `module`.
  m_ByType.emplace(type, module.get());
  const int priority = module->Priority();
  // upper_bound lands behind equal priorities: adding 20 to 0, 20, 40 inserts before the 40.
  auto at = std::upper_bound(m_Modules.begin(), m_Modules.end(), priority,
                             [](int p, const std::unique_ptr<Module>& m) { return p < m->Priority(); });
  m_Modules.insert(at, std::move(module));
}

void ModuleRegistry::Update(float dt, float realDt) {
  if (m_IsShutdown) return;
  m_IsUpdating = true;
  for (const auto& module : m_Modules) module->Update(dt, realDt);
  m_IsUpdating = false;
}

void ModuleRegistry::Shutdown() {
  if (m_IsShutdown) return;
  // Set before the loop, so a module that calls back into Shutdown does not start a second pass.
  m_IsShutdown = true;
  for (auto it = m_Modules.rbegin(); it != m_Modules.rend(); ++it) (*it)->Shutdown();
}

}  // namespace Framework
