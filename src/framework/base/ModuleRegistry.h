#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Assert.h"
#include "framework/base/Module.h"

namespace Framework {

/// Owns the framework's modules and runs them in the frame's fixed order (ModulePriority).
/// Modules of equal priority run in the order they were added. The owner calls Shutdown before
/// the world goes away, so modules may still touch scene objects while shutting down.
class ModuleRegistry {
 public:
  ModuleRegistry() = default;
  ~ModuleRegistry();
  ModuleRegistry(const ModuleRegistry&) = delete;
  ModuleRegistry& operator=(const ModuleRegistry&) = delete;

  /// Takes ownership; one module per exact type. Not allowed while updating.
  template <class T>
  T& AddModule(std::unique_ptr<T> module) {
    static_assert(std::is_base_of_v<Module, T>, "modules derive from Framework::Module");
    ENGINE_ASSERT(module != nullptr, "AddModule needs a module");
    T& ref = *module;
    Insert(std::type_index(typeid(T)), std::move(module));
    return ref;
  }

  /// The module registered as exactly T, or nullptr.
  template <class T>
  T* GetModule() const {
    auto it = m_ByType.find(std::type_index(typeid(T)));
    return it == m_ByType.end() ? nullptr : static_cast<T*>(it->second);
  }

  /// One framework phase: every module's Update, lowest priority first.
  void Update(float dt, float realDt);
  /// Every module's Shutdown, highest priority first; runs once, later calls do nothing.
  void Shutdown();

  std::size_t Count() const { return m_Modules.size(); }
  bool IsShutdown() const { return m_IsShutdown; }

 private:
  void Insert(std::type_index type, std::unique_ptr<Module> module);

  std::vector<std::unique_ptr<Module>> m_Modules;  // sorted by Priority(), stable
  std::unordered_map<std::type_index, Module*> m_ByType;
  bool m_IsUpdating = false;
  bool m_IsShutdown = false;
};

}  // namespace Framework
