#pragma once

#include <functional>
#include <string_view>

#include "game/UI/TipsFormBase.h"

namespace Zavrin {

/// The game-over dialog: a tip, a sure button (revive) and a cancel button (back to the menu),
/// all three texts and both callbacks from its opener. Either button closes it at once; cancel
/// also asks for an interstitial.
///
/// Operations: OnSureBtnClick, OnCancelBtnClick.
class TipsSmallForm : public TipsFormBase {
 public:
  std::string_view TypeName() const override { return "TipsSmallForm"; }

  void Refresh(std::string_view tips, std::string_view sureText, std::function<void()> sure,
               std::string_view cancelText, std::function<void()> cancel) override;
  void OnSureBtnClick() override;
  void OnCancelBtnClick() override;

 private:
  /// Runs a button's callback and closes the dialog; a failing close is told and the press goes on.
  void PressButton(const std::function<void()>& callback);
};

}  // namespace Zavrin
