#pragma once

#include <any>
#include <functional>
#include <string_view>

#include "game/UI/UGuiForm.h"

namespace Engine {
class Text;
}

namespace Zavrin {

/// What the two-button dialogs share: a tip text, a sure and a cancel button with their labels,
/// and the callbacks their opener gave them (either may be absent).
class TipsFormBase : public UGuiForm {
 public:
  /// Widgets of the layout.
  static constexpr std::string_view TipsTextPath = "Panel/TipsText";
  static constexpr std::string_view SureButtonTextPath = "Panel/SureBtn/Text";
  static constexpr std::string_view CancelButtonTextPath = "Panel/CancelBtn/Text";
  /// UI sound of a button press.
  static constexpr int ButtonSoundId = 1;

  std::string_view TypeName() const override { return "TipsFormBase"; }

  /// Fills the dialog in; each form decides which of the texts it shows.
  virtual void Refresh(std::string_view tips, std::string_view sureText, std::function<void()> sure,
                       std::string_view cancelText, std::function<void()> cancel) = 0;

  virtual void OnSureBtnClick() = 0;
  virtual void OnCancelBtnClick() = 0;

 protected:
  TipsFormBase();
  void OnInit(const std::any& userData) override;

  static void SetText(Engine::Text* text, std::string_view value);

  std::function<void()> _sureBtnEvent;
  std::function<void()> _cancelBtnEvent;
  Engine::Text* _tipsText = nullptr;
  Engine::Text* _sureButtonText = nullptr;
  Engine::Text* _cancelButtonText = nullptr;
};

}  // namespace Zavrin
