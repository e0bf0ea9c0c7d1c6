/*
 * Connects the shared widgets and button operations of the two-button dialogs to whatever the
 * derived form implements.
 */
#include "game/UI/TipsFormBase.h"

#include <string>

#include "engine/ui/Text.h"

namespace Zavrin {

TipsFormBase::TipsFormBase() {
  // The lambda makes a virtual call when the button is pressed, so it reaches the derived form's
  // handler although it is registered here.
  RegisterOperation("OnSureBtnClick", [this] { OnSureBtnClick(); });
  RegisterOperation("OnCancelBtnClick", [this] { OnCancelBtnClick(); });
}

void TipsFormBase::OnInit(const std::any& userData) {
  UGuiForm::OnInit(userData);
  _tipsText = FindWidgetComponent<Engine::Text>(TipsTextPath, "Text");
  _sureButtonText = FindWidgetComponent<Engine::Text>(SureButtonTextPath, "Text");
  _cancelButtonText = FindWidgetComponent<Engine::Text>(CancelButtonTextPath, "Text");
}

void TipsFormBase::SetText(Engine::Text* text, std::string_view value) {
  if (text != nullptr) text->SetText(std::string(value));
}

}  // namespace Zavrin
