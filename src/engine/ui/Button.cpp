/*
 * Sends primary pointer clicks through Click, so clicks from code and pointer share one
 * interactable check.
 */
#include "engine/ui/Button.h"

namespace Engine {

bool Button::Click() {
  if (!IsInteractable()) return false;
  m_OnClick.Invoke();
  return true;
}

void Button::OnPointerClick(const PointerEventData& event) {
  if (event.IsPrimary()) Click();
}

}  // namespace Engine
