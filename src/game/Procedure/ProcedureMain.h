#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/ObjectRef.h"
#include "framework/event/EventSubscriptions.h"
#include "framework/event/GameEventArgs.h"
#include "framework/procedure/ProcedureBase.h"

namespace Zavrin {

class GameBase;
class GameForm;
class ResultForm;
class UGuiForm;

/// Runs while the play scene is loaded: owns the current game mode, opens the HUD, offers a
/// revive or the way back to the menu when a game ends, and restarts or goes on on request.
/// Forms talk back through the public flags, which the next update acts on.
class ProcedureMain : public Framework::ProcedureBase {
 public:
  ProcedureMain();
  ~ProcedureMain() override;

  /// Set by a form; the next update returns to the menu.
  bool isReturnToMenu = false;
  /// The current game has ended in game over.
  bool IsGameFailer = false;
  /// The next update starts a new game.
  bool IsGoOnGame = false;
  /// Set by the HUD's pause button, cleared by the result form.
  bool IsGamePause = false;

  /// Throws the current game mode away and starts a new one.
  void StartGame();
  /// Back to normal speed, then a new game 0.2 s of game time later.
  void RestartGame();
  /// Lifts a pause (game speed back to 1); nothing when the game runs.
  void KeepNormalGame();
  GameBase* CurrentGame() const { return currentGame.get(); }

  /// A restart is pending.
  bool IsRestartPending() const { return _isRestartGame; }
  /// The revive video of this game over plays and its reward has not come yet: the dialog stays
  /// away, so a second press can not buy a second video.
  bool IsAwaitingRevive() const { return _awaitingRevive; }
  /// The current game has been won (no play path reaches it; the result form's way on needs it).
  bool IsGameWon() const { return _isGameWon; }
  /// Game seconds since the pending restart was asked for.
  float RestartTimer() const { return _restartGameTimer; }
  /// The HUD and result form once their open has been reported; nullptr before.
  GameForm* CurrentGameForm() const;
  ResultForm* CurrentResultForm() const;

  /// Game seconds between a restart request and the new game.
  static constexpr float RestartDelaySeconds = 0.2f;

  void OnInit() override;
  void OnEnter() override;
  void OnUpdate(float dt, float realDt) override;
  void OnLeave(bool isShutdown) override;

 private:
  void OnGameOver(const void* sender, const Framework::GameEventArgs& e);
  void OnGameSuccess(const void* sender, const Framework::GameEventArgs& e);
  void OnGameReturnToMenu(const void* sender, const Framework::GameEventArgs& e);
  void OnRestartGame(const void* sender, const Framework::GameEventArgs& e);
  void OnOpenUiFormSuccess(const void* sender, const Framework::GameEventArgs& e);
  void CloseFormSafe(std::string_view formName, UGuiForm* form, bool closeRightnow);
  /// The revive button: one rewarded video per game over.
  void AskForRevive();
  /// Closes, and cancels the opens of, the forms that belong to one game.
  void ClosePlayForms(bool includingHud);
  void HideAllEntities();

  std::unique_ptr<GameBase> currentGame;
  // References: a form may be closed and destroyed by others (a scene change, the manager's
  // pool) while this procedure still runs.
  Engine::ComponentRef<GameForm> gameForm;
  Engine::ComponentRef<ResultForm> resultForm;
  bool _isRestartGame = false;
  float _restartGameTimer = 0.0f;
  bool _awaitingRevive = false;
  bool _isGameWon = false;                // a game-success event came for the current game
  std::function<void()> _reviveCallback;  // made once, shared by every refresh of the dialog
  Framework::EventSubscriptions m_Events;
};

}  // namespace Zavrin
