/*
 * Runs the title screen's buttons, whose presses reach their handlers through operations
 * registered by name in the constructor. Widgets are looked up at init, while each open takes the
 * menu procedure from the user data, reads the sound switch again and subscribes to dictionary
 * loads; closing drops both the procedure and the subscription. A language press only starts the
 * switch, and the texts are redrawn once the success event comes back.
 */
#include "game/UI/MenuForm.h"

#include "engine/core/World.h"
#include "framework/event/EventPool.h"
#include "framework/localization/LoadDictionarySuccessEventArgs.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIManager.h"
#include "game/Base/DisplayLanguage.h"
#include "game/Base/GameEntry.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureMenu.h"
#include "game/UI/FormTexts.h"
#include "game/UI/MusicSwitch.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIUserData.h"

namespace Zavrin {

MenuForm::MenuForm() {
  RegisterOperation("OnStartGameBtnClick", [this] { OnStartGameBtnClick(); });
  RegisterOperation("OnExitGameBtnClick", [this] { OnExitGameBtnClick(); });
  RegisterOperation("OnMusicBtnClick", [this] { OnMusicBtnClick(); });
  RegisterOperation("RefreshMusicState", [this] { RefreshMusicState(); });
  RegisterOperation("OnLanguageBtnClick", [this] { OnLanguageBtnClick(); });
}

void MenuForm::OnInit(const std::any& userData) {
  UGuiForm::OnInit(userData);
  _muteIconGo = FindWidget(MuteIconPath);
  ExitGameBtn = FindWidget(ExitGameButtonPath);
}

void MenuForm::OnOpen(const std::any& userData) {
  UGuiForm::OnOpen(userData);
  procedureMenu = UserDataAs<ProcedureMenu>(userData);
  // The pause screen flips the same stored switch, so a value kept from the last open could be
  // stale.
  isPlayMusic = MusicSwitch::IsStoredOn();
  RefreshMusicState();
  GameEntry::Event().Subscribe(Framework::LoadDictionarySuccessEventArgs::EventId, this,
                               &MenuForm::OnLoadDictionarySuccess);
}

void MenuForm::OnClose(bool isShutdown, const std::any& userData) {
  UGuiForm::OnClose(isShutdown, userData);
  procedureMenu = nullptr;
  GameEntry::Event().Unsubscribe(Framework::LoadDictionarySuccessEventArgs::EventId, this,
                                 &MenuForm::OnLoadDictionarySuccess);
}

void MenuForm::OnStartGameBtnClick() {
  if (procedureMenu != nullptr) {
    procedureMenu->SetCurrentGameMode(GameMode::Simple);
  } else {
    Framework::Log::Warning("MenuForm has no menu procedure: the game mode is left as it was.");
  }
  // The level form receives the procedure as its user data, so it is opened before Close, since
  // OnClose sets procedureMenu to null.
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LevelForm, procedureMenu);
  Close(true);
  GameEntry::Ad().ShowInterstitialAd({});
}

void MenuForm::OnExitGameBtnClick() {
  if (GameEntry::Ad().AllowVeltaQuit()) {
    GameEntry::World().GetApplication().Quit();
  } else {
    GameEntry::Ad().Quit();
  }
}

void MenuForm::OnMusicBtnClick() {
  isPlayMusic = !isPlayMusic;
  RefreshMusicState();
}

void MenuForm::OnLanguageBtnClick() {
  DisplayLanguage::Switch(DisplayLanguage::Next(GameEntry::Localization().GetLanguage()), this);
}

void MenuForm::OnLoadDictionarySuccess(const void* /*sender*/, const Framework::GameEventArgs& e) {
  // The language press hands this form to Switch as the requester; a dictionary loaded for anyone
  // else carries another pointer and must not trigger a redraw here.
  if (static_cast<const Framework::LoadDictionarySuccessEventArgs&>(e).UserData != this) return;
  FormTexts::LocalizeLoadedForms();
}

void MenuForm::RefreshMusicState() { MusicSwitch::Apply(isPlayMusic, _muteIconGo); }

}  // namespace Zavrin
