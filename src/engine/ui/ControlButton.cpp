/*
 * Merges pointers, a named input button and calls from code into one held state. Each source keeps
 * its own record and Refresh raises the down or up event only when the combined state changes.
 * BeginFrame clears the edge flags, so it belongs before a frame's input, and EndInput belongs
 * after it, firing the pressed event while the hold lasts.
 */
#include "engine/ui/ControlButton.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputState.h"
#include "engine/ui/UISystem.h"

namespace Engine {

const std::string& ControlButton::GetName() const { return m_Name.empty() ? GetObject().GetName() : m_Name; }

void ControlButton::OnAdded() { GetWorld().GetSystem<UISystem>().Add(*this); }

void ControlButton::OnDestroy() {
  if (auto* system = GetWorld().FindSystem<UISystem>()) system->Remove(*this);
}

void ControlButton::SetActivated(bool activated) {
  m_Activated = activated;
  if (!activated) ForgetHold();
}

void ControlButton::ForgetHold() {
  // Quietly: a release event would fire the button's operation.
  m_Pointers.clear();
  m_KeyHeld = false;
  m_CodeHeld = false;
  m_Held = false;
}

void ControlButton::SetHeldByCode(bool held) {
  if (!m_Activated) return;
  m_CodeHeld = held;
  Refresh();
}

void ControlButton::BeginFrame() {
  m_Down = false;
  m_Up = false;
}

void ControlButton::ReadInput(const InputState& input) {
  if (!m_Activated) {
    const bool held = input.GetButton(GetName());
    // Fires once per press: a key held for three frames while deactivated is refused on the first
    // only.
    if (held && !m_KeyHeldWhileOff) m_OnRefused.Invoke();
    m_KeyHeldWhileOff = held;
    return;
  }
  m_KeyHeldWhileOff = false;
  m_KeyHeld = input.GetButton(GetName());
  Refresh();
}

void ControlButton::EndInput() {
  if (m_Held) m_OnPressed.Invoke();
}

void ControlButton::Refresh() {
  const bool held = !m_Pointers.empty() || m_KeyHeld || m_CodeHeld;
  // With a finger and a key both holding, lifting the finger raises no up event.
  if (held == m_Held) return;
  m_Held = held;
  if (held) {
    m_Down = true;
    m_OnDown.Invoke();
  } else {
    m_Up = true;
    m_OnUp.Invoke();
  }
}

void ControlButton::OnPointerDown(const PointerEventData& event) {
  if (!event.IsPrimary() || !CanvasGroup::Evaluate(GetObject()).interactable) return;
  if (!m_Activated) {
    m_OnRefused.Invoke();
    return;
  }
  // OnPointerUp erases one entry, so a duplicate id would leave the button held.
  if (std::find(m_Pointers.begin(), m_Pointers.end(), event.pointerId) == m_Pointers.end()) {
    m_Pointers.push_back(event.pointerId);
  }
  Refresh();
}

void ControlButton::OnPointerUp(const PointerEventData& event) {
  // Activation and interactability are not checked, so a recorded pointer can still release after
  // its group stops being interactable.
  const auto it = std::find(m_Pointers.begin(), m_Pointers.end(), event.pointerId);
  if (it == m_Pointers.end()) return;
  m_Pointers.erase(it);
  Refresh();
}

}  // namespace Engine
