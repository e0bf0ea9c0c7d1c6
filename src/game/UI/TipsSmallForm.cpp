#include "game/UI/TipsSmallForm.h"

#include <utility>

namespace Zavrin {

void TipsSmallForm::Refresh(std::string_view tips, std::string_view sureText, std::function<void()> sure,
                            std::string_view cancelText, std::function<void()> cancel) {
  SetText(_sureButtonText, sureText);
  SetText(_tipsText, tips);
  SetText(_cancelButtonText, cancelText);
  _sureBtnEvent = std::move(sure);
  _cancelBtnEvent = std::move(cancel);
}

void TipsSmallForm::OnSureBtnClick() {}

void TipsSmallForm::OnCancelBtnClick() {}

void TipsSmallForm::PressButton(const std::function<void()>& /*callback*/) {}

}  // namespace Zavrin
