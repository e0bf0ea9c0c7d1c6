#pragma once

#include "framework/procedure/ProcedureBase.h"
#include "game/Base/GameMode.h"

namespace Zavrin {

/// Runs the menu scene until the player starts a game: opens the menu form (which receives
/// this procedure as user data), shows the skin previews, and on the start flag changes to
/// the scene change into the play scene.
class ProcedureMenu : public Framework::ProcedureBase {
 public:
  /// Set by the level form's enter button; acted on in the next update.
  void StartGame() { _isStartGame = true; }
  /// Set by the menu form's start button.
  void SetCurrentGameMode(GameMode mode) { _currentGameMode = mode; }
  GameMode CurrentGameMode() const { return _currentGameMode; }
  bool IsStartGame() const { return _isStartGame; }

  void OnEnter() override;
  void OnUpdate(float dt, float realDt) override;

 private:
  bool _isStartGame = false;
  GameMode _currentGameMode = GameMode::Simple;
};

}  // namespace Zavrin
