/*
 * Fills in the dialog's texts and callbacks, then sends both buttons through one shared path that
 * plays the sound, runs the callback and closes the form.
 */
#include "game/UI/TipsSmallForm.h"

#include <exception>
#include <utility>

#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Platform/AdComponent.h"

namespace Zavrin {

void TipsSmallForm::Refresh(std::string_view tips, std::string_view sureText, std::function<void()> sure,
                            std::string_view cancelText, std::function<void()> cancel) {
  SetText(_sureButtonText, sureText);
  SetText(_tipsText, tips);
  SetText(_cancelButtonText, cancelText);
  _sureBtnEvent = std::move(sure);
  _cancelBtnEvent = std::move(cancel);
  Framework::Log::Warning("刷新");
}

void TipsSmallForm::OnSureBtnClick() { PressButton(_sureBtnEvent); }

void TipsSmallForm::OnCancelBtnClick() {
  // PressButton swallows a std::exception thrown by the close, so the log line and the
  // interstitial still follow.
  PressButton(_cancelBtnEvent);
  Framework::Log::Warning("取消");
  GameEntry::Ad().ShowInterstitialAd({});
}

void TipsSmallForm::PressButton(const std::function<void()>& callback) {
  // The callback runs before the close, while the form is still open.
  PlayUISound(ButtonSoundId);
  // The close may drop the callbacks' owner: run a copy.
  if (const std::function<void()> run = callback) run();
  try {
    Close(true);
  } catch (const std::exception& error) {
    Framework::Log::Warning("{0}", error.what());
  }
}

}  // namespace Zavrin
