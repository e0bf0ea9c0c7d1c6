#pragma once

#include <string>

#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

/// A push button: a primary click over it (while interactable) fires onClick.
class Button : public Selectable, public PointerClickHandler {
 public:
  std::string_view TypeName() const override { return "Button"; }

  UiEvent<>& OnClick() { return m_OnClick; }
  /// Fires the listeners as a click would, when interactable; returns whether it did.
  bool Click();

  /// Name of the form operation the layout binds to this button ("OnPauseBtnClick");
  /// the UI-form code looks it up and adds the listener.
  const std::string& GetOnClickOperation() const { return m_OnClickOperation; }
  void SetOnClickOperation(std::string operation) { m_OnClickOperation = std::move(operation); }

  /// The screen's way back: a keyboard's Esc or a pad's B presses it (UiNavigator).
  bool IsCancel() const { return m_IsCancel; }
  void SetIsCancel(bool isCancel) { m_IsCancel = isCancel; }
  /// The screen's first choice: the keyboard's focus starts on it, and Enter or a pad's A
  /// presses it at once, before any arrow press has shown the focus (UiNavigator).
  bool IsDefault() const { return m_IsDefault; }
  void SetIsDefault(bool isDefault) { m_IsDefault = isDefault; }

  void OnPointerClick(const PointerEventData& event) override;

 private:
  bool m_IsCancel = false;
  bool m_IsDefault = false;
  UiEvent<> m_OnClick;
  std::string m_OnClickOperation;
};

}  // namespace Engine
