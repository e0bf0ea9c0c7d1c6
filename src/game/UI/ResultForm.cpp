#include "game/UI/ResultForm.h"

namespace Zavrin {

ResultForm::ResultForm() {
  RegisterOperation("OnGoBtnClick", [this] { OnGoBtnClick(); });
  RegisterOperation("OnRestartBtnClick", [this] { OnRestartBtnClick(); });
  RegisterOperation("OnReturnBtnClick", [this] { OnReturnBtnClick(); });
  RegisterOperation("OnMusicBtnClick", [this] { OnMusicBtnClick(); });
  RegisterOperation("RefreshMusicState", [this] { RefreshMusicState(); });
}

void ResultForm::OnInit(const std::any& userData) { UGuiForm::OnInit(userData); }
void ResultForm::OnOpen(const std::any& userData) { UGuiForm::OnOpen(userData); }
void ResultForm::OnClose(bool isShutdown, const std::any& userData) {
  UGuiForm::OnClose(isShutdown, userData);
}
void ResultForm::OnUpdate(float dt, float realDt) { UGuiForm::OnUpdate(dt, realDt); }
void ResultForm::OnGoBtnClick() {}
void ResultForm::OnRestartBtnClick() {}
void ResultForm::OnReturnBtnClick() {}
void ResultForm::OnMusicBtnClick() {}
void ResultForm::RefreshMusicState() {}
void ResultForm::OnGameOver() {}
void ResultForm::OnGameSucceed() {}
void ResultForm::OnOpenUiFormSuccess(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}

}  // namespace Zavrin
