/*
 * Runs the HUD of a game in progress. The constructor ties operation names to control methods and
 * event ids to handlers, OnInit finds the widgets, OnOpen subscribes and resets the display,
 * OnUpdate advances the parts and OnClose takes the subscriptions back. Presses leave mostly as
 * events, and the results return as events that set bars, buttons and parts. Stamina and
 * experience events serve both ways: a non-zero AddValue is a request to the player, zero a report
 * for the bars. While the tutorial is read the form may hold the game clock, which
 * m_ClockHeldByTutorial records.
 */
#include "game/UI/GameForm.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/base/BaseComponent.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityLogic.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/Event/Ad/AdPlayerEatingEventArgs.h"
#include "game/Event/PlayerAttack1EventArgs.h"
#include "game/Event/PlayerDownEventArgs.h"
#include "game/Event/PlayerEatingEventArgs.h"
#include "game/Event/PlayerExpChangeEventArgs.h"
#include "game/Event/PlayerHpChangeEventArgs.h"
#include "game/Event/PlayerSkill1EventArgs.h"
#include "game/Event/PlayerSkill2EventArgs.h"
#include "game/Event/PlayerSkill3EventArgs.h"
#include "game/Event/PlayerSpChangeEventArgs.h"
#include "game/Event/PlayerUpChangeEventArgs.h"
#include "game/Event/PlayerUpEventArgs.h"
#include "game/Event/ShowAttackBtnEvent.h"
#include "game/Event/ShowHomeUiEventArgs.h"
#include "game/Event/ShowPickupBtnEvent.h"
#include "game/Event/ShowTooltipEventArgs.h"
#include "game/Event/ShowWifeBtnEvent.h"
#include "game/Platform/AdComponent.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/UI/FormTexts.h"
#include "game/UI/ResultForm.h"
#include "game/UI/TutorialPages.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIUserData.h"

// Index of this file:
// [SECTION] Building, opening and closing
// [SECTION] Frame steps
// [SECTION] Controls
// [SECTION] Events

namespace Zavrin {

namespace {

using AdPlayerEatingEventArgs = GameMain::Scripts::Event::Ad::AdPlayerEatingEventArgs;

/// UI sounds of the HUD.
constexpr int ButtonSoundId = 1;
constexpr int AttackSoundId = 3;
constexpr int LevelUpSoundId = 4;

const Engine::Vec4 ScreenEffectColor{1.0f, 0.0f, 0.0f, 1.0f};

// For events that carry no data: the acquired event is fired as it is, without a Fill.
template <class E>
void FireNow(const void* sender) {
  GameEntry::Event().FireNow(sender, GameEntry::Event().Acquire<E>());
}

// Gives nullptr for an event of another type, so the handlers test the result before they read
// from it.
template <class T>
const T* As(const Framework::GameEventArgs& e) {
  return dynamic_cast<const T*>(&e);
}

// Takes the null test off the handlers, which can set a bar the layout does not have.
void SetFill(Engine::Image* image, float fill) {
  if (image != nullptr) image->SetFillAmount(fill);
}

}  // namespace

// [SECTION] Building, opening and closing -------------------------------------------------

GameForm::GameForm() {
  // Buttons reach these methods by string through CallOperation, so a name changed here, down to
  // the spelling of OnNewGuidRightBtnClick, has to change in the layouts as well.
  RegisterOperation("OnPlayerAttack1", [this] { OnPlayerAttack1(); });
  RegisterOperation("OnPlayerPickUp", [this] { OnPlayerPickUp(); });
  RegisterOperation("OnGetWife", [this] { OnGetWife(); });
  RegisterOperation("OnPlayerEat", [this] { OnPlayerEat(); });
  RegisterOperation("OnUp", [this] { OnUp(); });
  RegisterOperation("OnUpNum", [this] { OnUpNum(); });
  RegisterOperation("OnDown", [this] { OnDown(); });
  RegisterOperation("OnDownNum", [this] { OnDownNum(); });
  RegisterOperation("OnPauseBtnClick", [this] { OnPauseBtnClick(); });
  RegisterOperation("OnGuideBtnClick", [this] { OnGuideBtnClick(); });
  RegisterOperation("OnNewGuideLeftBtnClick", [this] { OnNewGuideLeftBtnClick(); });
  RegisterOperation("OnNewGuidRightBtnClick", [this] { OnNewGuidRightBtnClick(); });
  RegisterOperation("OnNewGuideCloseBtnClick", [this] { OnNewGuideCloseBtnClick(); });
  RegisterOperation("OnToggleValueChange", [this] { OnToggleValueChange(); });
  RegisterOperation("OnAddExpBtnClick", [this] { OnAddExpBtnClick(); });

  // This only collects the handlers. They are connected by SubscribeAll in OnOpen and cut off
  // again in OnClose.
  m_Events.Add(PlayerHpChangeEventArgs::EventId, this, &GameForm::OnPlayerHpChanged)
      .Add(PlayerSpChangeEventArgs::EventId, this, &GameForm::OnPlayerSpChanged)
      .Add(PlayerExpChangeEventArgs::EventId, this, &GameForm::OnPlayerExpChanged)
      .Add(PlayerUpChangeEventArgs::EventId, this, &GameForm::OnPlayerUPChanged)
      .Add(ShowTooltipEventArgs::EventId, this, &GameForm::OnShowTooltip)
      .Add(ShowPickupBtnEvent::EventId, this, &GameForm::OnShowPickupBtn)
      .Add(ShowWifeBtnEvent::EventId, this, &GameForm::OnShowWifeBtn)
      .Add(ShowAttackBtnEvent::EventId, this, &GameForm::OnShowAttackBtn)
      .Add(ShowHomeUiEventArgs::EventId, this, &GameForm::OnShowHomeIcon)
      .Add(PlayerEatingEventArgs::EventId, this, &GameForm::OnPlayerEating)
      .Add(AdPlayerEatingEventArgs::EventId, this, &GameForm::OnAddExp)
      .Add(Framework::ShowEntitySuccessEventArgs::EventId, this, &GameForm::OnShowEntitySuccess);
}

void GameForm::OnInit(const std::any& userData) {
  UGuiForm::OnInit(userData);
  // Looked up once and kept as plain pointers. The bars, buttons, level text, screen effect and
  // toggle are tested for null where they are used, so a lookup that yields nothing only leaves
  // that widget unserved.
  HpSlider = FindWidgetComponent<Engine::Image>(HpFillPath, "Image");
  SpSlider = FindWidgetComponent<Engine::Image>(SpFillPath, "Image");
  ExpSlider = FindWidgetComponent<Engine::Image>(ExpFillPath, "Image");
  _levelText = FindWidgetComponent<Engine::Text>(LevelTextPath, "Text");
  m_MiniMap.SetImage(FindWidgetComponent<Engine::RawImage>(MiniMapPath, "RawImage"));
  _attackBtnGo = FindWidget(AttackBtnPath);
  _pickupBtnGo = FindWidget(PickupBtnPath);
  _wifeBtnGo = FindWidget(WifeBtnPath);
  m_Eating.SetWidgets(FindWidget(EatingPath), FindWidgetComponent<Engine::Image>(EatingFillPath, "Image"),
                      FindWidgetComponent<Engine::Text>(EatingTextPath, "Text"), FindWidget(ControlsPath));
  m_HomePointer.SetPointer(FindWidgetComponent<Engine::RectTransform>(HomePointerPath, "RectTransform"));
  _screenEffectCanvasGroup = FindWidgetComponent<Engine::CanvasGroup>(ScreenEffectPath, "CanvasGroup");
  _screenEffectImage = FindWidgetComponent<Engine::Image>(ScreenEffectPath, "Image");
  m_Tooltip.SetWidgets(FindWidget(TooltipPath), FindWidgetComponent<Engine::Text>(TooltipTextPath, "Text"));
  TutorialPages* pages = FindWidgetComponent<TutorialPages>(NewGuidePath, "TutorialPages");
  m_Tutorial.SetWidgets(FindWidget(NewGuidePath),
                        FindWidgetComponent<Engine::Image>(NewGuideImagePath, "Image"),
                        FindWidgetComponent<Engine::Text>(NewGuideCaptionPath, "Text"), pages);
  _guideToggle = FindWidgetComponent<Engine::Toggle>(GuideTogglePath, "Toggle");
  // Reports a TutorialPages component that exists but is empty; a null one is passed over here.
  if (pages != nullptr && pages->Pages().empty()) {
    Framework::Log::Error("UI form '{0}': the tutorial panel has no pages.", GetUIFormAssetName());
  }
}

void GameForm::OnOpen(const std::any& userData) {
  UGuiForm::OnOpen(userData);
  // Read at each open and not once in OnInit, so a language chosen in between is picked up.
  const std::string eatingLabel = FormTexts::Get("Game.Eating") + "        ";
  _procedureMain = UserDataAs<ProcedureMain>(userData);
  if (_procedureMain == nullptr) {
    Framework::Log::Warning("GameForm was opened without the main procedure; its pause button does nothing.");
  }
  m_Events.SubscribeAll(GameEntry::Event());

  m_Eating.Reset(eatingLabel);
  // The three buttons start switched off and wait for their show events to turn them on.
  SetBtnEnable(_pickupBtnGo, false);
  SetBtnEnable(_wifeBtnGo, false);
  SetBtnEnable(_attackBtnGo, false);
  // Forgets the level last written, so the next call sets the text even when the level is the same
  // as at the last open.
  _shownLevel = -1;
  UpdateLevelText();
  // Hit points and stamina show as full until an event brings other values.
  SetFill(HpSlider, 1.0f);
  SetFill(SpSlider, 1.0f);
  _isShowScreenEffect = false;
  if (_screenEffectCanvasGroup != nullptr) _screenEffectCanvasGroup->SetAlpha(0.0f);

  // A stored true keeps the panel shut. With nothing stored the default false is negated to true,
  // so a first game opens with the tutorial.
  m_Tutorial.SetShown(!GameEntry::Setting().GetBool(SettingKeys::IsShowGuide, false));
  m_Tutorial.Restart();

  // A new scene may have come since the last open: its doors and minimap are looked up anew.
  m_HomePointer.Reset();
  m_MiniMap.Reset();
  m_Tooltip.Reset();
  m_MiniMap.Update(GetObject().GetWorld());
}

void GameForm::OnClose(bool isShutdown, const std::any& userData) {
  // The form can close while the tutorial is still open; without this the game would stay paused
  // after the HUD is gone.
  ReleaseTheClock();
  if (_screenEffectCanvasGroup != nullptr) _screenEffectCanvasGroup->SetAlpha(0.0f);
  _isShowScreenEffect = false;
  UGuiForm::OnClose(isShutdown, userData);
  m_Events.UnsubscribeAll(GameEntry::Event());
  // The procedure is only known for the length of one open; the next OnOpen takes it from its own
  // user data.
  _procedureMain = nullptr;
}

void GameForm::OnUpdate(float dt, float realDt) {
  UGuiForm::OnUpdate(dt, realDt);
  UpdateEating(dt);
  UpdateLevelText();
  UpdateScreenEffect(dt);
  HoldTheClockWhileTheTutorialIsRead();
  Engine::World& world = GetObject().GetWorld();
  m_Tooltip.Update(dt, world.GetTime().time);
  m_HomePointer.Update(world);
  m_MiniMap.Update(world);
}

// [SECTION] Frame steps --------------------------------------------------------------------

void GameForm::UpdateEating(float dt) {
  // Sends the amounts only in a frame where Update returns true. They go out as requests, so the
  // bars do not move until the player reports back.
  if (m_Eating.Update(dt)) SendEatEvent(m_Eating.AddSp(), m_Eating.AddExp());
}

void GameForm::UpdateLevelText() {
  // The level is polled from the settings each frame, with 1 used when none is stored; no event
  // handler has to write it.
  const int level = GameEntry::Setting().GetInt(SettingKeys::PlayerLevel, 1);
  if (level == _shownLevel || _levelText == nullptr) return;  // the text is only rebuilt when it changes
  _shownLevel = level;
  _levelText->SetText(std::to_string(level));
}

void GameForm::UpdateScreenEffect(float dt) {
  if (!_isShowScreenEffect || _screenEffectCanvasGroup == nullptr) return;
  // A flash starts at alpha 1 and loses dt each frame, so it lasts about one second: with steps of
  // 0.25 it goes 0.75, 0.5, 0.25 and then 0, where the flag is cleared and later frames return
  // early.
  const float alpha = _screenEffectCanvasGroup->GetAlpha() - dt;
  if (alpha <= 0.0f) {
    _screenEffectCanvasGroup->SetAlpha(0.0f);
    _isShowScreenEffect = false;
  } else {
    _screenEffectCanvasGroup->SetAlpha(alpha);
  }
}

// A player reading the tutorial can not steer, so the game waits: no hunger, no monster moves
// while the panel is open (a first game's creature was killed within a minute of reading). The
// clock stops once the HUD has faded in (its fade runs on game time) and runs again on close.
void GameForm::HoldTheClockWhileTheTutorialIsRead() {
  if (m_ClockHeldByTutorial || !m_Tutorial.IsShown()) return;
  if (CanvasGroup() != nullptr && CanvasGroup()->GetAlpha() < 1.0f) return;
  if (GameEntry::Base().IsGamePaused()) return;  // stopped by something else, which lets it go
  GameEntry::Base().PauseGame();
  // Set only for a pause made here, which keeps ReleaseTheClock from ending one that something
  // else began.
  m_ClockHeldByTutorial = true;
}

// May be called twice in a row: when OnClose follows the tutorial's close button, the flag is
// already cleared and the game is not resumed a second time.
void GameForm::ReleaseTheClock() {
  if (!m_ClockHeldByTutorial) return;
  m_ClockHeldByTutorial = false;
  GameEntry::Base().ResumeGame();
}

void GameForm::OnShowEntitySuccess(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto* shown = As<Framework::ShowEntitySuccessEventArgs>(e);
  // The event comes for other entities too, so everything but the map camera is dropped before the
  // minimap is reset.
  if (shown == nullptr || shown->Entity == nullptr || shown->EntityLogicTypeName != "MapCamera") return;
  // A new minimap camera (a new game) replaces the one the image shows.
  m_MiniMap.Reset();
  m_MiniMap.Update(GetObject().GetWorld());
}

// [SECTION] Controls -----------------------------------------------------------------------

void GameForm::CountPress(int& presses) {
  // Presses 1 to 9 only count; the tenth shows the ad and starts again from 0. Attack, up and down
  // each pass their own counter, so nine presses of each show nothing. OnOpen and OnClose leave
  // the counters alone, so they carry on from one open to the next.
  if (++presses < PressesPerInterstitial) return;
  GameEntry::Ad().ShowInterstitialAd({});
  presses = 0;
}

void GameForm::OnPlayerAttack1() {
  // The command goes out first, ahead of the sound and of an interstitial that this press may
  // bring up.
  FireNow<PlayerAttack1EventArgs>(this);
  PlayUISound(AttackSoundId);
  CountPress(_attNum);
}

// The commands go out as numbered skills that do not follow the order of the methods: pick-up is
// 1, the wife button 3 and eating 2.
void GameForm::OnPlayerPickUp() { FireNow<PlayerSkill1EventArgs>(this); }

void GameForm::OnGetWife() { FireNow<PlayerSkill3EventArgs>(this); }

void GameForm::OnPlayerEat() { FireNow<PlayerSkill2EventArgs>(this); }

void GameForm::OnUp() { FireNow<PlayerUpEventArgs>(this); }

// Counting is an operation apart from OnUp, which never advances the ad count itself; the layout
// decides when each of the two is called. OnDown and OnDownNum are split the same way.
void GameForm::OnUpNum() { CountPress(_upNum); }

void GameForm::OnDown() { FireNow<PlayerDownEventArgs>(this); }

void GameForm::OnDownNum() { CountPress(_downNum); }

void GameForm::OnPauseBtnClick() {
  PlayUISound(ButtonSoundId);
  // This also covers the pause held for the tutorial: while that lasts, the result form is not
  // opened.
  if (GameEntry::Base().IsGamePaused()) return;
  if (_procedureMain == nullptr) {
    Framework::Log::Warning("GameForm has no main procedure: the game can not be paused.");
    return;
  }
  // Set before the form is opened, so ResultForm, which receives the procedure as its user data,
  // can already read it.
  _procedureMain->IsGamePause = true;
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ResultForm, _procedureMain);
}

void GameForm::OnGuideBtnClick() {
  // Nothing is paused here. A later OnUpdate sees the panel shown and stops the clock under its
  // usual conditions.
  m_Tutorial.SetShown(true);
  GameEntry::Ad().ShowInterstitialAd({});
}

void GameForm::OnNewGuideLeftBtnClick() { m_Tutorial.Previous(GetUIFormAssetName()); }

void GameForm::OnNewGuidRightBtnClick() { m_Tutorial.Next(GetUIFormAssetName()); }

void GameForm::OnNewGuideCloseBtnClick() {
  PlayUISound(ButtonSoundId);
  // If the panel stayed shown, the next OnUpdate would stop the clock again right after its
  // release.
  m_Tutorial.SetShown(false);
  ReleaseTheClock();
}

void GameForm::OnToggleValueChange() {
  PlayUISound(ButtonSoundId);
  if (_guideToggle == nullptr) return;
  // Switched on stores true, which OnOpen reads as the wish not to see the tutorial; the panel
  // open now is not affected.
  GameEntry::Setting().SetBool(SettingKeys::IsShowGuide, _guideToggle->IsOn());
}

void GameForm::OnAddExpBtnClick() {
  // On the way back to the menu the HUD is gone before the video could pay: no video is sold then.
  if (_procedureMain != nullptr && _procedureMain->isReturnToMenu) return;
  GameEntry::Ad().ShowRewardedVideoAd({"10001"}, WhileOpen());
}

void GameForm::SetBtnEnable(Engine::Object* button, bool enable) {
  if (button == nullptr) return;
  // The mask is active exactly when the button is not. Mask and ControlButton are handled apart,
  // so a button that has only one of them still gets that one switched.
  if (Engine::Transform* mask = button->GetTransform().Find(MaskName)) mask->GetObject().SetActive(!enable);
  if (auto* control = button->GetComponent<Engine::ControlButton>()) control->SetActivated(enable);
}

void GameForm::ActiveTooltip(bool isActive) { m_Tooltip.SetActive(isActive); }

void GameForm::SendEatEvent(int addSp, int addExp) {
  Framework::EventPool& events = GameEntry::Event();
  // Stamina is queued before experience, each in its own event. This form subscribes to both kinds
  // and so receives its own requests back; OnPlayerSpChanged and OnPlayerExpChanged drop them by
  // their non-zero AddValue.
  auto* sp = events.Acquire<PlayerSpChangeEventArgs>();
  sp->Fill(addSp);
  events.Fire(this, sp);
  auto* exp = events.Acquire<PlayerExpChangeEventArgs>();
  exp->Fill(addExp);
  events.Fire(this, exp);
}

// [SECTION] Events -------------------------------------------------------------------------

void GameForm::OnPlayerHpChanged(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto* hp = As<PlayerHpChangeEventArgs>(e);
  if (hp == nullptr) {
    Framework::Log::Warning("OnPlayerHpChange参数为空");
    return;
  }
  // The flash depends on the reported share alone and not on the one before: 0.99 starts it, 1.0
  // does not. A report during a fade puts the alpha back to 1, so the second starts over.
  if (hp->HpPercent < 1.0f && _screenEffectCanvasGroup != nullptr) {
    if (_screenEffectImage != nullptr) _screenEffectImage->SetColor(ScreenEffectColor);
    _screenEffectCanvasGroup->SetAlpha(1.0f);
    _isShowScreenEffect = true;
  }
  SetFill(HpSlider, hp->HpPercent);
}

void GameForm::OnPlayerSpChanged(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto* sp = As<PlayerSpChangeEventArgs>(e);
  // Only a report, with AddValue 0, carries a share for the bar. A request for 5 stamina from
  // SendEatEvent also arrives here and must leave the bar as it is.
  if (sp == nullptr || sp->AddValue != 0) return;  // requests are the player's
  SetFill(SpSlider, sp->SpPercent);
}

void GameForm::OnPlayerExpChanged(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto* exp = As<PlayerExpChangeEventArgs>(e);
  // The same split as for stamina; the requests sent by SendEatEvent and OnAddExp end here.
  if (exp == nullptr || exp->AddValue != 0) return;
  SetFill(ExpSlider, exp->ExpPercent);
}

void GameForm::OnPlayerUPChanged(const void* /*sender*/, const Framework::GameEventArgs& e) {
  // Only the event's type matters, nothing is read from it. The level number is not written here
  // either, since UpdateLevelText finds the change in the settings.
  if (As<PlayerUpChangeEventArgs>(e) == nullptr) return;
  SetFill(SpSlider, 1.0f);
  SetFill(HpSlider, 1.0f);
  PlayUISound(LevelUpSoundId);
}

void GameForm::OnShowTooltip(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto* tooltip = As<ShowTooltipEventArgs>(e);
  if (tooltip == nullptr) return;
  m_Tooltip.Show(tooltip->Tooltip, tooltip->ActiveTime);
}

void GameForm::OnShowPickupBtn(const void* /*sender*/, const Framework::GameEventArgs& e) {
  if (const auto* show = As<ShowPickupBtnEvent>(e)) SetBtnEnable(_pickupBtnGo, show->IsActivePickupBtn);
}

void GameForm::OnShowWifeBtn(const void* /*sender*/, const Framework::GameEventArgs& e) {
  if (const auto* show = As<ShowWifeBtnEvent>(e)) SetBtnEnable(_wifeBtnGo, show->IsActiveBtn);
}

void GameForm::OnShowAttackBtn(const void* /*sender*/, const Framework::GameEventArgs& e) {
  if (const auto* show = As<ShowAttackBtnEvent>(e)) SetBtnEnable(_attackBtnGo, show->IsActiveBtn);
}

void GameForm::OnShowHomeIcon(const void* /*sender*/, const Framework::GameEventArgs& e) {
  if (const auto* show = As<ShowHomeUiEventArgs>(e)) m_HomePointer.SetShown(show->IsActive);
}

void GameForm::OnPlayerEating(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto* eating = As<PlayerEatingEventArgs>(e);
  if (eating == nullptr) return;
  // Only hands the state and the amounts over; the episode itself advances in UpdateEating.
  m_Eating.SetEating(eating->IsEating, eating->AddSp, eating->AddExp);
}

void GameForm::OnAddExp(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto* reward = As<AdPlayerEatingEventArgs>(e);
  if (reward == nullptr) {
    Framework::Log::Warning("添加经验-没有参数");
    return;
  }
  Framework::Log::Info("增加经验:{0}", reward->AddExp);
  // Turns the ad's reward into the same kind of request that an eating episode sends, so the
  // player can treat both alike and the bar waits for the report.
  auto* exp = GameEntry::Event().Acquire<PlayerExpChangeEventArgs>();
  exp->Fill(reward->AddExp);
  GameEntry::Event().Fire(this, exp);
}

}  // namespace Zavrin
