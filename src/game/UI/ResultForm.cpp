#include "game/UI/ResultForm.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/base/BaseComponent.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/Base/GameEntry.h"
#include "game/Event/RestartGameEventArgs.h"
#include "game/Event/ReturnToMenuEventArgs.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/UI/FormTexts.h"
#include "game/UI/MusicSwitch.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIUserData.h"

namespace Zavrin {

ResultForm::ResultForm() {
  RegisterOperation("OnGoBtnClick", [this] { OnGoBtnClick(); });
  RegisterOperation("OnRestartBtnClick", [this] { OnRestartBtnClick(); });
  RegisterOperation("OnReturnBtnClick", [this] { OnReturnBtnClick(); });
  RegisterOperation("OnMusicBtnClick", [this] { OnMusicBtnClick(); });
  RegisterOperation("RefreshMusicState", [this] { RefreshMusicState(); });
}

void ResultForm::OnInit(const std::any& userData) {
  UGuiForm::OnInit(userData);
  // A lookup gives nullptr when the layout lacks the widget, which is why the later uses test
  // these pointers first.
  GoOnBtn = FindWidget(GoOnBtnPath);
  TooltipText = FindWidgetComponent<Engine::Text>(TooltipTextPath, "Text");
  GoOnBtnText = FindWidgetComponent<Engine::Text>(GoOnBtnTextPath, "Text");
  UnlockLevelForm = FindWidget(UnlockLevelFormPath);
  _muteIconGo = FindWidget(MuteIconPath);
}

void ResultForm::OnOpen(const std::any& userData) {
  UGuiForm::OnOpen(userData);
  _pausedText = FormTexts::Get("Pause.Title");
  _resumeText = FormTexts::Get("Pause.Resume");
  procedureMain = UserDataAs<ProcedureMain>(userData);
  if (procedureMain == nullptr) {
    Framework::Log::Warning("ResultForm was opened without the main procedure; its buttons only close it.");
  }
  isGamePause = false;
  gamePauseTimer = 0.0f;
  // The form is reused: a game over before hid the continue button of this instance.
  if (GoOnBtn != nullptr) GoOnBtn->SetActive(true);
  GameEntry::Event().Subscribe(Framework::OpenUIFormSuccessEventArgs::EventId, this,
                               &ResultForm::OnOpenUiFormSuccess);
  isPlayMusic = MusicSwitch::IsStoredOn();
  RefreshMusicState();
  GameEntry::Ad().ShowInterstitialAd({});
}

void ResultForm::OnClose(bool isShutdown, const std::any& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  procedureMain = nullptr;
  // Must name the same event id, object and handler as the Subscribe in OnOpen, so that the two
  // stay a pair.
  GameEntry::Event().Unsubscribe(Framework::OpenUIFormSuccessEventArgs::EventId, this,
                                 &ResultForm::OnOpenUiFormSuccess);
}

void ResultForm::OnUpdate(float dt, float realDt) {
  UGuiForm::OnUpdate(dt, realDt);
  if (procedureMain == nullptr || !procedureMain->IsGamePause || isGamePause) return;
  gamePauseTimer += dt;
  if (TooltipText != nullptr) TooltipText->SetText(_pausedText);
  if (GoOnBtnText != nullptr) GoOnBtnText->SetText(_resumeText);
  if (gamePauseTimer > PauseDelay) {
    isGamePause = true;
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GameForm, procedureMain);
    GameEntry::Base().SetGameSpeed(0.0f);
  }
}

void ResultForm::OnGoBtnClick() {
  if (procedureMain != nullptr && procedureMain->IsGamePause) {
    GameEntry::Base().SetGameSpeed(1.0f);
    procedureMain->IsGamePause = false;
    isGamePause = false;
    GameEntry::Ad().ShowInterstitialAd({});
  } else if (procedureMain != nullptr && procedureMain->IsGameWon()) {
    // The won game's way on: the next level, started by the main procedure's next update.
    Framework::DataNodeManager& nodes = GameEntry::DataNode();
    nodes.SetData("Level.TargetLevel", nodes.GetData<int>("Level.TargetLevel") + 1);
    procedureMain->IsGoOnGame = true;
  } else if (procedureMain != nullptr) {
    // Neither paused nor won (a screen left over from a replaced game): only the screen goes,
    // and nothing it might have stopped stays stopped.
    procedureMain->KeepNormalGame();
  }
  Close(true);
}

void ResultForm::OnRestartBtnClick() {
  GameEntry::Event().Fire(this, GameEntry::Event().Acquire<RestartGameEventArgs>());
  if (procedureMain != nullptr) procedureMain->RestartGame();
  GameEntry::Ad().ShowInterstitialAd({});
  Close(true);
}

void ResultForm::OnReturnBtnClick() {
  GameEntry::Event().Fire(this, GameEntry::Event().Acquire<ReturnToMenuEventArgs>());
  if (procedureMain != nullptr) {
    procedureMain->isReturnToMenu = true;
    // The queued event lifts the pause a frame later; the stopped game must not outlive its screen.
    procedureMain->KeepNormalGame();
  }
  Close(true);
}

void ResultForm::OnMusicBtnClick() {
  isPlayMusic = !isPlayMusic;
  RefreshMusicState();
}

void ResultForm::RefreshMusicState() { MusicSwitch::Apply(isPlayMusic, _muteIconGo); }

void ResultForm::OnGameOver() {
  if (GoOnBtn != nullptr) GoOnBtn->SetActive(false);
  if (TooltipText != nullptr) TooltipText->SetText(FormTexts::Get("Result.Starved"));
  // Keep the procedure before the close forgets it: the dialog opened in its name gets the
  // revive and return buttons, so a pause after a game over never leaves dead buttons behind.
  ProcedureMain* const procedure = procedureMain;
  Close(true);
  if (procedure != nullptr) {
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TipsSmallForm, procedure);
  } else {
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TipsSmallForm, this);
  }
}

void ResultForm::OnGameSucceed() {}

void ResultForm::OnOpenUiFormSuccess(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}

}  // namespace Zavrin
