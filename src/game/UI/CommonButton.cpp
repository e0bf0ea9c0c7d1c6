/*
 * Shows the pointer's state through the alpha of a canvas group and passes hover and press on to
 * listeners and to a named form operation. Awake has to come first, as the pointer handlers use
 * the canvas group unchecked.
 */
#include "game/UI/CommonButton.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/log/Log.h"
#include "framework/ui/UIFormLogic.h"
#include "game/UI/UIExtension.h"

namespace Zavrin {

void CommonButton::Awake() {
  m_CanvasGroup = GetObject().GetComponent<Engine::CanvasGroup>();
  if (m_CanvasGroup == nullptr) m_CanvasGroup = &GetObject().AddComponent<Engine::CanvasGroup>();
}

void CommonButton::OnPointerEnter(const Engine::PointerEventData& event) {
  if (!event.IsPrimary()) return;
  FadeTo(OnHoverAlpha);
  Invoke(m_OnHover, m_OnHoverOperation);
}

void CommonButton::OnPointerExit(const Engine::PointerEventData& event) {
  if (!event.IsPrimary()) return;
  FadeTo(1.0f);
}

void CommonButton::OnPointerDown(const Engine::PointerEventData& event) {
  if (!event.IsPrimary()) return;
  m_CanvasGroup->SetAlpha(OnClickAlpha);
  Invoke(m_OnClick, m_OnClickOperation);
}

void CommonButton::OnPointerUp(const Engine::PointerEventData& event) {
  if (!event.IsPrimary()) return;
  m_CanvasGroup->SetAlpha(OnHoverAlpha);
}

void CommonButton::OnDisable() {
  // A button disabled while hovered or pressed would otherwise come back at 0.7 or 0.6.
  if (m_CanvasGroup != nullptr) m_CanvasGroup->SetAlpha(1.0f);
}

void CommonButton::FadeTo(float alpha) {
  // Two fades running at once would pull the same alpha towards different targets.
  StopAllRoutines();
  StartRoutine(UIExtension::FadeToAlpha(*m_CanvasGroup, alpha, FadeTime));
}

void CommonButton::Invoke(const Engine::UiEvent<>& listeners, const std::string& operation) {
  // Listeners run before the form operation. Having no operation is normal; a named one that the
  // form lacks is an error.
  listeners.Invoke();
  if (operation.empty()) return;
  auto* form = GetObject().GetComponentInParent<Framework::UIFormLogic>();
  if (form == nullptr || !form->CallOperation(operation, &GetObject())) {
    Framework::Log::Error("CommonButton '{0}' can not call operation '{1}': its form has none of that name.",
                          GetObject().GetName(), operation);
  }
}

}  // namespace Zavrin
