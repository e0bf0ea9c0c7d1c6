/*
 * Runs a state machine over the procedures it owns, keyed by their registered type. Initialize
 * must succeed before a start; from then on changes go through Leave and Enter, which run the
 * hooks synchronously, and Update drives whichever procedure is current. Three flags guard the
 * order of calls: initialized, leaving and shut down. The named variables live in the manager, so
 * they survive state changes.
 */
#include "framework/procedure/ProcedureManager.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "framework/base/TypeName.h"
#include "framework/log/Log.h"

namespace Framework {

void ProcedureManager::Add(std::type_index type, std::unique_ptr<ProcedureBase> procedure) {
  ENGINE_ASSERT(procedure != nullptr, "AddProcedure needs a procedure");
  ENGINE_ASSERT(Find(type) == nullptr, "a procedure of this class is already registered");
  ENGINE_ASSERT(!m_IsShutdown, "the procedure manager is shut down");
  // Repeats the assertions as a plain test, so a refused procedure is dropped without changing the
  // list. By then the unique_ptr has been taken, so the refused object is destroyed on return.
  if (procedure == nullptr || Find(type) != nullptr || m_IsShutdown) return;
  procedure->m_Owner = this;
  ProcedureBase& ref = *procedure;
  m_Procedures.push_back(Entry{type, std::move(procedure)});
  // Late additions get OnInit here because the loop in Initialize has already begun or finished.
  // The reference is needed since the pointer was moved into the list.
  if (m_IsInitialized) ref.OnInit();
}

ProcedureBase* ProcedureManager::Find(std::type_index type) const {
  auto it =
      std::find_if(m_Procedures.begin(), m_Procedures.end(), [&](const Entry& e) { return e.type == type; });
  return it == m_Procedures.end() ? nullptr : it->procedure.get();
}

ProcedureBase* ProcedureManager::FindOrReport(std::type_index type) const {
  ProcedureBase* procedure = Find(type);
  if (procedure == nullptr) Log::Error("Can not find procedure type '{0}'.", TypeName(type));
  return procedure;
}

bool ProcedureManager::Initialize(std::type_index entrance) {
  ENGINE_ASSERT(!m_IsInitialized, "the procedure manager is initialized once");
  if (m_IsInitialized) return false;
  // Looked up before anything is marked, so after a missing entrance the caller can register it
  // and call Initialize again.
  m_Entrance = FindOrReport(entrance);
  if (m_Entrance == nullptr) return false;
  m_IsInitialized = true;
  for (const Entry& entry : m_Procedures) entry.procedure->OnInit();
  return true;
}

bool ProcedureManager::StartProcedure() {
  ENGINE_ASSERT(m_Entrance != nullptr, "StartProcedure needs a successful Initialize first");
  return m_Entrance != nullptr && Start(std::type_index(typeid(*m_Entrance)));
}

bool ProcedureManager::Start(std::type_index type) {
  ENGINE_ASSERT(m_IsInitialized, "StartProcedure needs a successful Initialize first");
  ENGINE_ASSERT(m_Current == nullptr, "the procedure machine is already running");
  if (!m_IsInitialized || m_Current != nullptr) return false;
  ProcedureBase* procedure = FindOrReport(type);
  if (procedure == nullptr) return false;
  Enter(*procedure);
  return true;
}

bool ProcedureManager::ChangeProcedure(std::type_index type) {
  ENGINE_ASSERT(!m_IsLeaving, "a procedure cannot change the state while it is being left");
  if (m_IsLeaving || m_IsShutdown) return false;
  // With nothing to leave, the change becomes a start and so still needs a successful Initialize.
  if (m_Current == nullptr) return Start(type);
  // Found before Leave runs, so an unknown type keeps the current procedure without calling its
  // OnLeave.
  ProcedureBase* next = FindOrReport(type);
  if (next == nullptr) return false;
  Leave(false);
  Enter(*next);
  return true;
}

void ProcedureManager::Leave(bool isShutdown) {
  // While this is set ChangeProcedure refuses, so OnLeave cannot begin a second change inside the
  // first.
  m_IsLeaving = true;
  m_Current->OnLeave(isShutdown);
  m_IsLeaving = false;
}

void ProcedureManager::Enter(ProcedureBase& procedure) {
  // Set before OnEnter, because ChangeState demands that its caller is current. OnEnter may thus
  // move on at once, and that nested change completes before this call returns.
  m_Current = &procedure;
  m_CurrentTime = 0.0f;
  procedure.OnEnter();
}

void ProcedureManager::Update(float dt, float realDt) {
  if (m_Current == nullptr) return;
  // Added before the hook, so OnUpdate sees time that includes this frame. If the hook changes
  // state, Enter resets the time to zero and the new procedure does not count this dt.
  m_CurrentTime += dt;
  m_Current->OnUpdate(dt, realDt);
}

void ProcedureManager::Shutdown() {
  if (m_IsShutdown) return;
  if (m_Current != nullptr) Leave(true);
  // Cleared before the OnDestroy calls, so those hooks find no current procedure; with the
  // shutdown flag also set, a change they request is refused. The objects themselves live on until
  // the manager is destroyed.
  m_Current = nullptr;
  m_IsShutdown = true;
  // Without Initialize no OnInit ran, so OnDestroy is skipped as well.
  if (m_IsInitialized) {
    for (const Entry& entry : m_Procedures) entry.procedure->OnDestroy();
  }
}

void ProcedureManager::SetData(std::string_view name, int value) {
  // The map's std::less<> compares with a string_view directly, so a std::string is built only for
  // a new name.
  auto it = m_Data.find(name);
  if (it == m_Data.end()) {
    m_Data.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

int ProcedureManager::GetData(std::string_view name) const {
  auto it = m_Data.find(name);
  if (it != m_Data.end()) return it->second;
  Log::Warning("Procedure variable '{0}' is not set.", name);
  return 0;
}

bool ProcedureManager::HasData(std::string_view name) const { return m_Data.find(name) != m_Data.end(); }

bool ProcedureManager::RemoveData(std::string_view name) {
  auto it = m_Data.find(name);
  if (it == m_Data.end()) return false;
  m_Data.erase(it);
  return true;
}

}  // namespace Framework
