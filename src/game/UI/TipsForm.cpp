#include "game/UI/TipsForm.h"

#include <utility>

namespace Zavrin {

void TipsForm::Refresh(std::string_view tips, std::string_view sureText, std::function<void()> sure,
                       std::string_view /*cancelText*/, std::function<void()> cancel) {
  // The cancel button keeps the label its layout gives it.
  SetText(_tipsText, tips);
  SetText(_sureButtonText, sureText);
  _sureBtnEvent = std::move(sure);
  _cancelBtnEvent = std::move(cancel);
}

void TipsForm::OnSureBtnClick() {
  PlayUISound(ButtonSoundId);
  if (_sureBtnEvent) _sureBtnEvent();
  Close(false);
}

void TipsForm::OnCancelBtnClick() {
  PlayUISound(ButtonSoundId);
  if (_cancelBtnEvent) _cancelBtnEvent();
  Close(true);
}

}  // namespace Zavrin
