/*
 * Forwards a procedure's state changes and shared variables to the manager that registered it.
 */
#include "framework/procedure/ProcedureBase.h"

#include "engine/core/Assert.h"
#include "framework/base/TypeName.h"
#include "framework/procedure/ProcedureManager.h"

namespace Framework {

// typeid of *this gives the dynamic class, so derived procedures need no override.
std::string ProcedureBase::Name() const { return TypeName(typeid(*this)); }

ProcedureManager& ProcedureBase::Owner() const {
  // ProcedureManager::Add sets the owner, so a constructor cannot use the helpers that go through
  // here.
  ENGINE_ASSERT(m_Owner != nullptr, "the procedure is not registered with a procedure manager");
  return *m_Owner;
}

void ProcedureBase::ChangeState(std::type_index type) {
  ENGINE_ASSERT(Owner().CurrentProcedure() == this, "only the current procedure can change the state");
  // The result is dropped: for an unregistered class an error is logged and this procedure stays
  // current.
  Owner().ChangeProcedure(type);
}

void ProcedureBase::SetData(std::string_view name, int value) { Owner().SetData(name, value); }
int ProcedureBase::GetData(std::string_view name) const { return Owner().GetData(name); }
bool ProcedureBase::HasData(std::string_view name) const { return Owner().HasData(name); }

}  // namespace Framework
