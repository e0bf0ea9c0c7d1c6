#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/base/Module.h"
#include "framework/procedure/ProcedureBase.h"

namespace Framework {

/// The top-level state machine of the game: exactly one procedure is current once started.
///
/// Set-up: AddProcedure for every procedure, Initialize<Entrance>() (OnInit of each, in the
/// order added), then StartProcedure() enters the entrance.
/// A change requested from a hook takes effect inside that call: the old procedure's OnLeave,
/// then the new one's OnEnter, before ChangeState returns; the rest of the calling hook runs
/// with the new procedure current, so callers return right after changing.
/// A class that was never registered is reported with an error and changes nothing.
class ProcedureManager : public Module {
 public:
  ProcedureManager() = default;

  int Priority() const override { return ModulePriority::Procedure; }
  std::string_view Name() const override { return "Procedure"; }
  /// The current procedure's OnUpdate.
  void Update(float dt, float realDt) override;
  /// OnLeave(true) of the current procedure, then OnDestroy of all, in the order added.
  void Shutdown() override;

  /// Takes ownership; one procedure per class.
  template <class T>
  T& AddProcedure(std::unique_ptr<T> procedure) {
    static_assert(std::is_base_of_v<ProcedureBase, T>, "procedures derive from Framework::ProcedureBase");
    T& ref = *procedure;
    Add(std::type_index(typeid(T)), std::move(procedure));
    return ref;
  }

  /// Initializes every procedure and remembers the entrance. False (error logged) when the
  /// entrance is not registered.
  template <class TEntrance>
  bool Initialize() {
    return Initialize(std::type_index(typeid(TEntrance)));
  }
  bool Initialize(std::type_index entrance);
  bool IsInitialized() const { return m_IsInitialized; }

  /// Enters the entrance procedure (or T); once, after Initialize.
  bool StartProcedure();
  template <class T>
  bool StartProcedure() {
    return Start(std::type_index(typeid(T)));
  }

  /// Leaves the current procedure and enters the one of class T, now. Without a current
  /// procedure it just enters T.
  template <class T>
  bool ChangeProcedure() {
    return ChangeProcedure(std::type_index(typeid(T)));
  }
  bool ChangeProcedure(std::type_index type);

  template <class T>
  T* GetProcedure() const {
    return static_cast<T*>(Find(std::type_index(typeid(T))));
  }
  template <class T>
  bool HasProcedure() const {
    return GetProcedure<T>() != nullptr;
  }
  /// nullptr before the start and after shutdown.
  ProcedureBase* CurrentProcedure() const { return m_Current; }
  /// Game seconds since the current procedure was entered.
  float CurrentProcedureTime() const { return m_CurrentTime; }

  /// Named integer variables of the machine (e.g. the next scene to load).
  void SetData(std::string_view name, int value);
  /// 0 with a warning when the variable was never set.
  int GetData(std::string_view name) const;
  bool HasData(std::string_view name) const;
  bool RemoveData(std::string_view name);

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<ProcedureBase> procedure;
  };
  void Add(std::type_index type, std::unique_ptr<ProcedureBase> procedure);
  ProcedureBase* Find(std::type_index type) const;
  ProcedureBase* FindOrReport(std::type_index type) const;
  bool Start(std::type_index type);
  void Leave(bool isShutdown);
  void Enter(ProcedureBase& procedure);

  std::vector<Entry> m_Procedures;  // in the order added
  std::map<std::string, int, std::less<>> m_Data;
  ProcedureBase* m_Entrance = nullptr;
  ProcedureBase* m_Current = nullptr;
  float m_CurrentTime = 0.0f;
  bool m_IsInitialized = false;
  bool m_IsLeaving = false;
  bool m_IsShutdown = false;
};

}  // namespace Framework
