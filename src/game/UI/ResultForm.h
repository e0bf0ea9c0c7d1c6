#pragma once

#include <any>
#include <string_view>

#include "game/UI/UGuiForm.h"

namespace Engine {
class Object;
class Text;
}  // namespace Engine

namespace Framework {
class GameEventArgs;
}

namespace Zavrin {

class ProcedureMain;

/// The pause screen: opened by the HUD's pause button, it lets the game run on for one second
/// behind it and then stops it; continue, restart, return to the menu and a sound switch. After
/// a game over it hands over to the game-over dialog at once.
///
/// Operations: OnGoBtnClick, OnRestartBtnClick, OnReturnBtnClick, OnMusicBtnClick,
/// RefreshMusicState.
class ResultForm : public UGuiForm {
 public:
  /// Widgets of the layout.
  static constexpr std::string_view GoOnBtnPath = "Panel/GoOnBtn";
  static constexpr std::string_view GoOnBtnTextPath = "Panel/GoOnBtn/Text";
  static constexpr std::string_view TooltipTextPath = "Panel/TooltipText";
  static constexpr std::string_view MuteIconPath = "Panel/MusicBtn/MuteIcon";
  static constexpr std::string_view UnlockLevelFormPath = "UnlockLevelForm";

  /// Seconds of game the pause screen lets run before it stops the game.
  static constexpr float PauseDelay = 1.0f;

  ResultForm();
  std::string_view TypeName() const override { return "ResultForm"; }

  void OnGoBtnClick();
  void OnRestartBtnClick();
  void OnReturnBtnClick();
  void OnMusicBtnClick();
  void RefreshMusicState();

  /// The game has ended in failure: the form gives way to the game-over dialog.
  void OnGameOver();
  /// The game has been won; the asset's texts stay.
  void OnGameSucceed();

  bool IsPlayMusic() const { return isPlayMusic; }
  /// The game has been stopped by this pause screen.
  bool HasStoppedGame() const { return isGamePause; }

 protected:
  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnClose(bool isShutdown, const std::any& userData) override;
  void OnUpdate(float dt, float realDt) override;

 private:
  void OnOpenUiFormSuccess(const void* sender, const Framework::GameEventArgs& e);

  Engine::Object* GoOnBtn = nullptr;
  Engine::Text* TooltipText = nullptr;
  Engine::Text* GoOnBtnText = nullptr;
  std::string _pausedText;  // the pause screen's words, fetched at the open
  std::string _resumeText;
  ProcedureMain* procedureMain = nullptr;
  float gamePauseTimer = 0.0f;
  bool isGamePause = false;
  Engine::Object* UnlockLevelForm = nullptr;
  bool isPlayMusic = true;
  Engine::Object* _muteIconGo = nullptr;
};

}  // namespace Zavrin
