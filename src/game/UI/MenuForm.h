#pragma once

#include <any>
#include <string_view>

#include "game/UI/UGuiForm.h"

namespace Engine {
class Object;
}

namespace Zavrin {

class ProcedureMenu;

/// The title screen: start (on to the level form), exit, and a sound switch that mutes or
/// unmutes every sound group together and remembers it in "Setting.MusicMuted".
///
/// Operations: OnStartGameBtnClick, OnExitGameBtnClick, OnMusicBtnClick, RefreshMusicState.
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
  /// Applies the switch: mutes "Sound", "UISound" and "Music" when it is off, shows the mute
  /// icon exactly then, and stores the state.
  void RefreshMusicState();

  bool IsPlayMusic() const { return isPlayMusic; }

 protected:
  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnClose(bool isShutdown, const std::any& userData) override;

 private:
  bool isPlayMusic = true;
  Engine::Object* _muteIconGo = nullptr;
  ProcedureMenu* procedureMenu = nullptr;
  Engine::Object* ExitGameBtn = nullptr;
};

}  // namespace Zavrin
