/*
 * Turns primary-pointer events into a tint and a call: each handler drops events that are not
 * primary, then sets the look, and entering or pressing also goes through Invoke, which runs the
 * code listeners before the operation named by the layout. Awake caches the Image and its colour,
 * from which SetLook works out the tints.
 */
#include "game/UI/CommonButton.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/log/Log.h"
#include "framework/ui/UIFormLogic.h"

namespace Zavrin {

void CommonButton::Awake() {
  m_CanvasGroup = GetObject().GetComponent<Engine::CanvasGroup>();
  if (m_CanvasGroup == nullptr) m_CanvasGroup = &GetObject().AddComponent<Engine::CanvasGroup>();
  m_Image = GetObject().GetComponent<Engine::Image>();
  if (m_Image != nullptr) m_BaseColor = m_Image->GetColor();
}

void CommonButton::OnPointerEnter(const Engine::PointerEventData& event) {
  if (!event.IsPrimary()) return;
  SetLook(Look::Hovered);
  Invoke(m_OnHover, m_OnHoverOperation);
}

void CommonButton::OnPointerExit(const Engine::PointerEventData& event) {
  if (!event.IsPrimary()) return;
  SetLook(Look::Normal);
}

void CommonButton::OnPointerDown(const Engine::PointerEventData& event) {
  if (!event.IsPrimary()) return;
  SetLook(Look::Pressed);
  Invoke(m_OnClick, m_OnClickOperation);
}

void CommonButton::OnPointerUp(const Engine::PointerEventData& event) {
  if (!event.IsPrimary()) return;
  SetLook(Look::Hovered);
}

void CommonButton::OnDisable() { SetLook(Look::Normal); }

void CommonButton::SetLook(Look look) {
  m_Look = look;
  if (m_Image == nullptr) return;
  Engine::Vec4 color = m_BaseColor;
  if (look == Look::Hovered) {
    // Mixing from m_BaseColor, not from the current colour, keeps repeated hovers from adding up:
    // a channel of 0.5 becomes 0.5 + 0.22 * 0.5 = 0.61 here and 0.5 * 0.78 = 0.39 when pressed.
    color =
        Engine::Vec4(glm::mix(Engine::Vec3(m_BaseColor), Engine::Vec3(1.0f), OnHoverLighten), m_BaseColor.a);
  } else if (look == Look::Pressed) {
    color = Engine::Vec4(Engine::Vec3(m_BaseColor) * OnClickDarken, m_BaseColor.a);
  }
  m_Image->SetColor(color);
}

void CommonButton::Invoke(const Engine::UiEvent<>& listeners, const std::string& operation) {
  listeners.Invoke();
  if (operation.empty()) return;
  auto* form = GetObject().GetComponentInParent<Framework::UIFormLogic>();
  // A button outside any form and a form without the operation end in the same error.
  if (form == nullptr || !form->CallOperation(operation, &GetObject())) {
    Framework::Log::Error("CommonButton '{0}' can not call operation '{1}': its form has none of that name.",
                          GetObject().GetName(), operation);
  }
}

}  // namespace Zavrin
