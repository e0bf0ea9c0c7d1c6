/*
 * Shows the progress of a scene change by polling the procedure passed in on opening. Each frame
 * copies its LoadProgress into the bar and the text, then closes the form once the bar is full
 * enough.
 */
#include "game/UI/LoadForm.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/log/Log.h"
#include "game/Procedure/ProcedureChangeScene.h"
#include "game/UI/UIUserData.h"

namespace Zavrin {

LoadForm::LoadForm() {
  RegisterOperation("UpdateLoadProgress", [this] { UpdateLoadProgress(); });
}

void LoadForm::OnInit(const std::any& userData) {
  UGuiForm::OnInit(userData);
  _loadProgressSlider = FindWidgetComponent<Engine::Image>(ProgressFillPath, "Image");
  _loadProgressText = FindWidgetComponent<Engine::Text>(ProgressTextPath, "Text");
}

void LoadForm::OnOpen(const std::any& userData) {
  UGuiForm::OnOpen(userData);
  _procedureChangeScene = UserDataAs<ProcedureChangeScene>(userData);
  if (_procedureChangeScene == nullptr) {
    Framework::Log::Warning("LoadForm was opened without the scene-change procedure; it shows no progress.");
  }
  // Fills the widgets at once, so the form doesn't wait for its first update to show the current
  // progress.
  UpdateLoadProgress();
}

void LoadForm::OnClose(bool isShutdown, const std::any& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  _procedureChangeScene = nullptr;
}

void LoadForm::OnUpdate(float dt, float realDt) {
  UGuiForm::OnUpdate(dt, realDt);
  UpdateLoadProgress();
  // The test reads the bar just refreshed above, so the form closes in the same frame: a fill of
  // 0.998 keeps it open, 0.9995 closes it. Without a bar widget it never closes itself here.
  if (_loadProgressSlider != nullptr && _loadProgressSlider->GetFillAmount() >= CompleteProgress) Close(true);
}

void LoadForm::UpdateLoadProgress() {
  if (_procedureChangeScene == nullptr) return;
  const float progress = _procedureChangeScene->LoadProgress;
  if (_loadProgressSlider != nullptr) _loadProgressSlider->SetFillAmount(progress);
  if (_loadProgressText != nullptr) _loadProgressText->SetText(Framework::Text::Format("{0:P2}", progress));
}

}  // namespace Zavrin
