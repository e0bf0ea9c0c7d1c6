#pragma once

#include <functional>
#include <string_view>

#include "game/UI/TipsFormBase.h"

namespace Zavrin {

/// A two-button dialog: the tip and the sure label come from its opener, the cancel label stays
/// as the layout has it. Sure fades the dialog out, cancel closes it at once.
///
/// Operations: OnSureBtnClick, OnCancelBtnClick.
class TipsForm : public TipsFormBase {
 public:
  std::string_view TypeName() const override { return "TipsForm"; }

  void Refresh(std::string_view tips, std::string_view sureText, std::function<void()> sure,
               std::string_view cancelText, std::function<void()> cancel) override;
  void OnSureBtnClick() override;
  void OnCancelBtnClick() override;
};

}  // namespace Zavrin
