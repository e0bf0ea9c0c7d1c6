#pragma once

#include <any>
#include <string_view>

#include "framework/event/GameEventArgs.h"
#include "game/UI/UGuiForm.h"

namespace Engine {
class Object;
}

namespace Zavrin {

class ProcedureMenu;

/// The title screen: start (on to the level form), exit, a sound switch that mutes or
/// unmutes every sound group together and remembers it in "Setting.MusicMuted", and a language
/// switch between Chinese and English (DisplayLanguage::Next) that redraws the open forms'
/// texts once the new language's dictionary has loaded.
///
/// Operations: OnStartGameBtnClick, OnExitGameBtnClick, OnMusicBtnClick, RefreshMusicState,
/// OnLanguageBtnClick.
class MenuForm : public UGuiForm {
 public:
  /// Widgets of the layout.
  static constexpr std::string_view MuteIconPath = "MusicButton/MuteIcon";
  static constexpr std::string_view ExitGameButtonPath = "ExitGameButton";

  MenuForm();
  std::string_view TypeName() const override { return "MenuForm"; }

  void OnStartGameBtnClick();
  void OnExitGameBtnClick();
  void OnMusicBtnClick();
  void OnLanguageBtnClick();
  /// Applies the switch: mutes "Sound", "UISound" and "Music" when it is off, shows the mute
  /// icon exactly then, and stores the state.
  void RefreshMusicState();

  bool IsPlayMusic() const { return isPlayMusic; }

 protected:
  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnClose(bool isShutdown, const std::any& userData) override;

 private:
  void OnLoadDictionarySuccess(const void* sender, const Framework::GameEventArgs& e);

  bool isPlayMusic = true;
  Engine::Object* _muteIconGo = nullptr;
  ProcedureMenu* procedureMenu = nullptr;
  Engine::Object* ExitGameBtn = nullptr;
};

}  // namespace Zavrin
