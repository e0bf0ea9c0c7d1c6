#pragma once

#include <string>
#include <string_view>
#include <typeindex>

namespace Framework {

class ProcedureManager;

/// One state of the procedure machine. The manager owns its procedures; each hook runs on the
/// main thread inside the framework update (or inside a change that another hook requested).
class ProcedureBase {
 public:
  ProcedureBase() = default;
  ProcedureBase(const ProcedureBase&) = delete;
  ProcedureBase& operator=(const ProcedureBase&) = delete;
  virtual ~ProcedureBase() = default;

  /// Once, when the machine is initialized (at once for one added later).
  virtual void OnInit() {}
  /// Each time it becomes the current procedure.
  virtual void OnEnter() {}
  /// Once a frame while current. dt: game seconds; realDt: real seconds.
  virtual void OnUpdate(float /*dt*/, float /*realDt*/) {}
  /// When another procedure takes over, or with isShutdown true when the application closes.
  virtual void OnLeave(bool /*isShutdown*/) {}
  /// Once, when the machine shuts down.
  virtual void OnDestroy() {}

  /// The class name, for logs and run summaries ("Zavrin::ProcedureMain").
  std::string Name() const;

 protected:
  /// Leaves this procedure and enters the registered procedure of class T now (see
  /// ProcedureManager::ChangeProcedure). Only the current procedure may change.
  template <class T>
  void ChangeState() {
    ChangeState(std::type_index(typeid(T)));
  }
  void ChangeState(std::type_index type);

  /// Named integer variables shared by every procedure of the machine; they outlive procedures.
  void SetData(std::string_view name, int value);
  /// 0 with a warning when the variable was never set.
  int GetData(std::string_view name) const;
  bool HasData(std::string_view name) const;

  ProcedureManager& Owner() const;

 private:
  friend class ProcedureManager;
  ProcedureManager* m_Owner = nullptr;  // set when registered
};

}  // namespace Framework
