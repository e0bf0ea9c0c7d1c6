#include "game/Procedure/ProcedureMain.h"

#include <typeinfo>

#include "framework/base/BaseComponent.h"
#include "framework/config/ConfigManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIManager.h"
#include "game/Base/AssetUtility.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/BornPointUtility.h"
#include "game/Event/Ad/AdPlayerRelifeEventArgs.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/GameSuccessEventArgs.h"
#include "game/Event/PlayerHpChangeEventArgs.h"
#include "game/Event/ReturnToMenuEventArgs.h"
#include "game/Game/SimpleGame.h"
#include "game/Platform/AdComponent.h"
#include "game/Platform/AndroidAdHelper.h"
#include "game/Procedure/ProcedureChangeScene.h"
#include "game/UI/FormTexts.h"
#include "game/UI/GameForm.h"
#include "game/UI/ResultForm.h"
#include "game/UI/TipsSmallForm.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIFormId.h"
#include "game/UI/UIUserData.h"

namespace Zavrin {

namespace {

// Hit points the HUD is told at the start of a game, before the player reports its own.
constexpr int StartHp = 500;
// The rewarded video that pays for a revive.
constexpr const char* ReviveVideoId = "10002";

}  // namespace

// Constructor and destructor are defined here because the header only declares GameBase, and the
// unique_ptr needs the full type to delete it.
ProcedureMain::ProcedureMain() = default;

ProcedureMain::~ProcedureMain() = default;

GameForm* ProcedureMain::CurrentGameForm() const { return gameForm.Get(); }

ResultForm* ProcedureMain::CurrentResultForm() const { return resultForm.Get(); }

void ProcedureMain::OnInit() {
  using GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs;
  m_Events.Add(Framework::OpenUIFormSuccessEventArgs::EventId, this, &ProcedureMain::OnOpenUiFormSuccess)
      .Add(GameOverEventArgs::EventId, this, &ProcedureMain::OnGameOver)
      .Add(GameSuccessEventArgs::EventId, this, &ProcedureMain::OnGameSuccess)
      .Add(ReturnToMenuEventArgs::EventId, this, &ProcedureMain::OnGameReturnToMenu)
      .Add(AdPlayerRelifeEventArgs::EventId, this, &ProcedureMain::OnRestartGame);
  _reviveCallback = [this] { AskForRevive(); };
}

void ProcedureMain::OnEnter() {
  // Comes before StartGame, which opens the HUD: if its open report were missed, gameForm would
  // stay empty and OnUpdate would never advance the game.
  m_Events.SubscribeAll(GameEntry::Event());
  BornPointUtility::Init();
  StartGame();
  AndroidAdHelper::SetProcedureMain(this);
}

void ProcedureMain::StartGame() {
  if (currentGame != nullptr) {
    currentGame->Shutdown();
    currentGame.reset();
  }
  currentGame = std::make_unique<SimpleGame>();
  currentGame->Initialize();

  _isRestartGame = false;
  isReturnToMenu = false;
  IsGameFailer = false;
  IsGoOnGame = false;
  IsGamePause = false;
  _awaitingRevive = false;
  _isGameWon = false;
  // A new game runs: no pause from the game it replaces holds it.
  KeepNormalGame();

  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GameForm, this);
  // Nothing of the replaced game stays over the new one: an exhausted creature asks for the
  // game-over dialog every frame until it leaves the map, and a pause pressed just before the
  // end leaves its screen behind (whose continue would then take the won game's way on).
  ClosePlayForms(false);

  auto* hp = GameEntry::Event().Acquire<PlayerHpChangeEventArgs>();
  hp->Fill(StartHp, StartHp, 1.0f);
  GameEntry::Event().FireNow(this, hp);
}

void ProcedureMain::RestartGame() {
  // The restart delay counts game time, which would stand still under a pause, so the speed is
  // restored first.
  KeepNormalGame();
  _isRestartGame = true;
}

void ProcedureMain::KeepNormalGame() {
  if (GameEntry::Base().IsGamePaused()) GameEntry::Base().SetGameSpeed(1.0f);
}

void ProcedureMain::OnUpdate(float dt, float realDt) {
  if (currentGame != nullptr && !currentGame->GameOver && !currentGame->GameSucceed && gameForm.IsAlive()) {
    currentGame->Update(dt, realDt);
  }

  if (isReturnToMenu) {
    HideAllEntities();
    isReturnToMenu = false;
    CloseFormSafe("GameForm", gameForm.Get(), true);
    SetData("NextSceneId", GameEntry::Config().GetInt("Scene.Menu"));
    ChangeState<ProcedureChangeScene>();
    return;
  }

  if (IsGoOnGame) {
    IsGoOnGame = false;
    // The won game's entities hide themselves; whatever did not must not join the next game.
    HideAllEntities();
    StartGame();
  }

  if (_isRestartGame) {
    // A restart runs the game at once (the phone's revive may come while a pause screen stands):
    // the screen of the pause it lifted goes with it.
    if (UIExtension::HasUIForm(GameEntry::UI(), UIFormId::ResultForm)) {
      UIExtension::CloseUIForms(GameEntry::UI(), UIFormId::ResultForm);
      resultForm.Reset();
      IsGamePause = false;
    }
    _restartGameTimer += dt;
    if (_restartGameTimer > RestartDelaySeconds) {
      HideAllEntities();
      StartGame();
      _isRestartGame = false;
      _restartGameTimer = 0.0f;
    }
  }

  // A game over always offers its way on: the dialog comes back when something took it away (a
  // pause screen that gave way to it, a video that could not start), unless a revive is paid for.
  if (IsGameFailer && !_awaitingRevive && !_isRestartGame) {
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TipsSmallForm, this);
  }
}

void ProcedureMain::OnLeave(bool isShutdown) {
  if (gameForm.IsAlive()) CloseFormSafe("GameForm", gameForm.Get(), isShutdown);
  gameForm.Reset();
  if (resultForm.IsAlive()) CloseFormSafe("ResultForm", resultForm.Get(), isShutdown);
  resultForm.Reset();

  m_Events.UnsubscribeAll(GameEntry::Event());
  // A dialog asked for in the frame of the return would open over the menu, where its revive
  // would play a video that pays for nothing.
  if (!isShutdown) ClosePlayForms(true);

  if (currentGame != nullptr) {
    currentGame->Shutdown();
    currentGame.reset();
  }
  IsGameFailer = false;
  _awaitingRevive = false;
  // A restart asked for just before leaving must not fire in the next visit.
  _isRestartGame = false;
  _restartGameTimer = 0.0f;
}

void ProcedureMain::HideAllEntities() {
  // Entities still loading are dropped as well; otherwise they could turn up later in the new
  // game.
  GameEntry::Entity().HideAllLoadedEntities();
  GameEntry::Entity().HideAllLoadingEntities();
}

void ProcedureMain::ClosePlayForms(bool includingHud) {
  Framework::UIManager& ui = GameEntry::UI();
  UIExtension::CloseUIForms(ui, UIFormId::TipsSmallForm);
  UIExtension::CloseUIForms(ui, UIFormId::TipsForm);
  UIExtension::CloseUIForms(ui, UIFormId::ResultForm);
  resultForm.Reset();
  if (includingHud) UIExtension::CloseUIForms(ui, UIFormId::GameForm);
}

void ProcedureMain::AskForRevive() {
  // One video per game over: a press while it plays buys nothing.
  if (_awaitingRevive) return;
  // Waiting before the call: a reward granted at once arrives inside it.
  _awaitingRevive = true;
  const bool shown = GameEntry::Ad().ShowRewardedVideoAd({ReviveVideoId}, [this] { return _awaitingRevive; });
  // A video that could not start costs nothing; the dialog comes back.
  if (!shown) _awaitingRevive = false;
}

// Does nothing for a null form, for one whose asset the manager no longer has open, or for one
// that is not available. That lets OnLeave ask again after the return to the menu has already
// closed the HUD.
void ProcedureMain::CloseFormSafe(std::string_view formName, UGuiForm* form, bool closeRightnow) {
  if (form == nullptr) return;
  if (!GameEntry::UI().HasUIForm(AssetUtility::GetUIFormAsset(formName))) return;
  if (!form->IsAvailable()) return;
  form->Close(closeRightnow);
}

void ProcedureMain::OnGameOver(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  IsGameFailer = true;
  // The game is over: a pause screen over it gives way to the dialog, and nothing stays stopped.
  if (IsGamePause || UIExtension::HasUIForm(GameEntry::UI(), UIFormId::ResultForm)) {
    UIExtension::CloseUIForms(GameEntry::UI(), UIFormId::ResultForm);
    resultForm.Reset();
    IsGamePause = false;
    KeepNormalGame();
  }
  if (!_awaitingRevive) UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TipsSmallForm, this);
}

void ProcedureMain::OnGameSuccess(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  _isGameWon = true;
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ResultForm, this);
}

void ProcedureMain::OnGameReturnToMenu(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  KeepNormalGame();
}

// The paid counterpart of RestartGame: after the type check it lifts the pause and starts the same
// delay.
void ProcedureMain::OnRestartGame(const void* /*sender*/, const Framework::GameEventArgs& e) {
  if (dynamic_cast<const GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs*>(&e) == nullptr) {
    Framework::Log::Warning("复活-没有参数");
    return;
  }
  Framework::Log::Info("玩家复活");
  KeepNormalGame();
  _isRestartGame = true;
}

void ProcedureMain::OnOpenUiFormSuccess(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::OpenUIFormSuccessEventArgs&>(e);
  if (UserDataAs<ProcedureMain>(ne.UserData) != this || ne.UIForm == nullptr) return;

  Framework::UIFormLogic& logic = ne.UIForm->GetLogic();
  const std::type_info& type = typeid(logic);
  if (type == typeid(GameForm)) {
    gameForm = Engine::ComponentRef<GameForm>(static_cast<GameForm*>(&logic));
  } else if (type == typeid(ResultForm)) {
    auto* form = static_cast<ResultForm*>(&logic);
    if (!IsGameFailer && !IsGamePause && !IsGameWon()) {
      // Asked for by a game that has been replaced meanwhile: the new one is neither paused nor won.
      form->Close(true);
      return;
    }
    resultForm = Engine::ComponentRef<ResultForm>(form);
    if (IsGameFailer) {
      form->OnGameOver();
    } else {
      form->OnGameSucceed();
    }
  } else if (type == typeid(TipsSmallForm)) {
    // Asked for by a game that has been replaced meanwhile (the new game is not over), or while
    // the revive is being paid for.
    if (!IsGameFailer || _awaitingRevive) {
      static_cast<TipsSmallForm&>(logic).Close(true);
      return;
    }
    static_cast<TipsSmallForm&>(logic).Refresh(
        FormTexts::Get("GameOver.Title"), FormTexts::Get("GameOver.Revive"), _reviveCallback,
        FormTexts::Get("Common.Home"), [this] { isReturnToMenu = true; });
  }
}

}  // namespace Zavrin
