/*
 * Answers queries from the manager's record and the form's object, and keeps the operations that
 * widgets and scripts call by name. Both registration overloads fill one map; CallOperation looks
 * the name up there, tells the program-wide observer and then runs the operation. Queries that go
 * through m_Form need it to be set first.
 */
#include "framework/ui/UIFormLogic.h"

#include "engine/core/Object.h"
#include "framework/ui/UIForm.h"

namespace Framework {

int UIFormLogic::GetSerialId() const { return m_Form->GetSerialId(); }
const std::string& UIFormLogic::GetUIFormAssetName() const { return m_Form->GetUIFormAssetName(); }
bool UIFormLogic::IsVisible() const { return GetObject().IsActiveSelf(); }
void UIFormLogic::SetVisible(bool visible) { GetObject().SetActive(visible); }
bool UIFormLogic::IsAvailable() const { return m_Form->IsOpen(); }

void UIFormLogic::RegisterOperation(std::string name, Operation operation) {
  m_Operations[std::move(name)] = std::move(operation);
}

void UIFormLogic::RegisterOperation(std::string name, std::function<void()> operation) {
  // The wrapper drops the sender, so both kinds share one map and replace each other under the
  // same name.
  RegisterOperation(std::move(name), [operation = std::move(operation)](Engine::Object*) { operation(); });
}

bool UIFormLogic::HasOperation(std::string_view name) const { return m_Operations.contains(name); }

namespace {

UIFormLogic::OperationObserver& Observer() {
  static UIFormLogic::OperationObserver observer;
  return observer;
}

}  // namespace

void UIFormLogic::SetOperationObserver(OperationObserver observer) { Observer() = std::move(observer); }

bool UIFormLogic::CallOperation(std::string_view name, Engine::Object* sender) {
  auto it = m_Operations.find(name);
  if (it == m_Operations.end()) return false;
  if (const OperationObserver& observer = Observer()) observer(*this, name, sender);
  Operation operation = it->second;  // it may re-register operations while it runs
  operation(sender);
  return true;
}

}  // namespace Framework
