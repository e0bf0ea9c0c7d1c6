#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

Toggle::~Toggle() {
  if (m_Group != nullptr) m_Group->Unregister(*this);
}

void Toggle::SetIsOn(bool isOn) { Set(isOn, true); }

void Toggle::SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }

void Toggle::Set(bool isOn, bool notify) {
  if (m_IsOn == isOn) return;
  m_IsOn = isOn;
  ShowCheckmark();
  if (isOn && m_Group != nullptr && notify) m_Group->NotifyToggleOn(*this);
  if (notify) m_OnValueChanged.Invoke(isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (m_Group == group) return;
  if (m_Group != nullptr) m_Group->Unregister(*this);
  m_Group = group;
  if (m_Group == nullptr) return;
  m_Group->Register(*this);
  if (m_IsOn) m_Group->NotifyToggleOn(*this);
}

void Toggle::SetGraphicPath(std::string path) {
  m_GraphicPath = std::move(path);
  ShowCheckmark();
}

void Toggle::ShowCheckmark() const {
  if (m_GraphicPath.empty()) return;
  // Looked up each time rather than kept, so a destroyed checkmark can never dangle.
  if (Transform* mark = GetTransform().Find(m_GraphicPath)) mark->GetObject().SetActive(m_IsOn);
}

void Toggle::OnEnable() { ShowCheckmark(); }

void Toggle::OnPointerClick(const PointerEventData& event) {
  if (!event.IsPrimary() || !IsInteractable()) return;
  // The last toggle on in a group stays on unless the group allows none.
  if (m_IsOn && m_Group != nullptr && !m_Group->GetAllowSwitchOff()) return;
  SetIsOn(!m_IsOn);
}

}  // namespace Engine
