#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "framework/event/EventSubscriptions.h"
#include "game/UI/HudEating.h"
#include "game/UI/HudHomePointer.h"
#include "game/UI/HudMiniMap.h"
#include "game/UI/HudTooltip.h"
#include "game/UI/HudTutorial.h"
#include "game/UI/UGuiForm.h"

namespace Engine {
class CanvasGroup;
class ControlButton;
class Image;
class Object;
class Text;
class Toggle;
}  // namespace Engine

namespace Framework {
class GameEventArgs;
}

namespace Zavrin {

class ProcedureMain;

/// The HUD over the map while a game runs: hit-point, stamina and experience bars, the level,
/// the eating bar, a pointer to the home door, tooltips, the minimap, and the controls that
/// turn into player commands. The eating bar, the tooltip, the tutorial panel, the home pointer
/// and the minimap view are parts the form owns (HudEating, HudTooltip, HudTutorial,
/// HudHomePointer, HudMiniMap); the form
/// routes its events and operations to them. It talks to the game through events only, so a closed HUD leaves
/// the player and the world untouched.
///
/// Operations: OnPlayerAttack1, OnPlayerPickUp, OnGetWife, OnPlayerEat, OnUp, OnUpNum, OnDown,
/// OnDownNum, OnPauseBtnClick, OnGuideBtnClick, OnNewGuideLeftBtnClick, OnNewGuidRightBtnClick,
/// OnNewGuideCloseBtnClick, OnToggleValueChange, OnAddExpBtnClick.
class GameForm : public UGuiForm {
 public:
  /// Widgets of the layout.
  static constexpr std::string_view HpFillPath = "Bars/HpBar/Fill";
  static constexpr std::string_view SpFillPath = "Bars/SpBar/Fill";
  static constexpr std::string_view ExpFillPath = "Bars/ExpBar/Fill";
  static constexpr std::string_view LevelTextPath = "Bars/Level/Text";
  static constexpr std::string_view MiniMapPath = "MiniMap/View";
  static constexpr std::string_view ControlsPath = "Controls";
  static constexpr std::string_view AttackBtnPath = "Controls/AttackBtn";
  static constexpr std::string_view PickupBtnPath = "Controls/PickupBtn";
  static constexpr std::string_view WifeBtnPath = "Controls/WifeBtn";
  static constexpr std::string_view EatingPath = "Eating";
  static constexpr std::string_view EatingFillPath = "Eating/Bar/Fill";
  static constexpr std::string_view EatingTextPath = "Eating/Text";
  static constexpr std::string_view HomePointerPath = "HomePointer";
  static constexpr std::string_view ScreenEffectPath = "ScreenEffect";
  static constexpr std::string_view TooltipPath = "Tooltip";
  static constexpr std::string_view TooltipTextPath = "Tooltip/Text";
  static constexpr std::string_view NewGuidePath = "NewGuide";
  static constexpr std::string_view NewGuideImagePath = "NewGuide/Page";
  static constexpr std::string_view NewGuideCaptionPath = "NewGuide/Caption";
  static constexpr std::string_view GuideTogglePath = "NewGuide/GuideToggle";
  /// The child of every button that covers it while it is switched off.
  static constexpr std::string_view MaskName = "Mask";

  /// Seconds an eating episode takes.
  static constexpr float EatingTime = HudEating::EatingTime;
  /// Presses of the attack, up or down button between two interstitials.
  static constexpr int PressesPerInterstitial = 10;
  static constexpr std::string_view HomeEntryTag = HudHomePointer::HomeEntryTag;
  static constexpr std::string_view MiniMapCameraTag = HudMiniMap::MiniMapCameraTag;

  GameForm();
  std::string_view TypeName() const override { return "GameForm"; }

  // Control operations.
  void OnPlayerAttack1();
  void OnPlayerPickUp();
  void OnGetWife();
  void OnPlayerEat();
  void OnUp();
  void OnUpNum();
  void OnDown();
  void OnDownNum();
  void OnPauseBtnClick();
  void OnGuideBtnClick();
  void OnNewGuideLeftBtnClick();
  void OnNewGuidRightBtnClick();
  void OnNewGuideCloseBtnClick();
  void OnToggleValueChange();
  void OnAddExpBtnClick();

  /// Switches a button of the control set on or off; its "Mask" child covers it while off.
  static void SetBtnEnable(Engine::Object* button, bool enable);
  void ActiveTooltip(bool isActive);
  /// Asks the player for the stamina and experience of an eating episode (both queued).
  void SendEatEvent(int addSp, int addExp);

  bool IsEating() const { return m_Eating.IsEating(); }
  bool IsShowTooltip() const { return m_Tooltip.IsShown(); }
  int GuidePageIndex() const { return m_Tutorial.PageIndex(); }
  /// Whether the open tutorial has stopped the game clock (its close lets it go).
  bool HoldsTheClock() const { return m_ClockHeldByTutorial; }
  ProcedureMain* Procedure() const { return _procedureMain; }

 protected:
  void OnInit(const std::any& userData) override;
  void OnOpen(const std::any& userData) override;
  void OnClose(bool isShutdown, const std::any& userData) override;
  void OnUpdate(float dt, float realDt) override;

 private:
  void OnPlayerHpChanged(const void* sender, const Framework::GameEventArgs& e);
  void OnPlayerSpChanged(const void* sender, const Framework::GameEventArgs& e);
  void OnPlayerExpChanged(const void* sender, const Framework::GameEventArgs& e);
  void OnPlayerUPChanged(const void* sender, const Framework::GameEventArgs& e);
  void OnShowTooltip(const void* sender, const Framework::GameEventArgs& e);
  void OnShowPickupBtn(const void* sender, const Framework::GameEventArgs& e);
  void OnShowWifeBtn(const void* sender, const Framework::GameEventArgs& e);
  void OnShowAttackBtn(const void* sender, const Framework::GameEventArgs& e);
  void OnShowHomeIcon(const void* sender, const Framework::GameEventArgs& e);
  void OnPlayerEating(const void* sender, const Framework::GameEventArgs& e);
  void OnAddExp(const void* sender, const Framework::GameEventArgs& e);

  void UpdateEating(float dt);
  void UpdateLevelText();
  void UpdateScreenEffect(float dt);
  void HoldTheClockWhileTheTutorialIsRead();
  void ReleaseTheClock();
  void OnShowEntitySuccess(const void* sender, const Framework::GameEventArgs& e);
  static void CountPress(int& presses);

  Engine::Image* HpSlider = nullptr;
  Engine::Image* SpSlider = nullptr;
  Engine::Image* ExpSlider = nullptr;
  Engine::Object* _pickupBtnGo = nullptr;
  Engine::Object* _wifeBtnGo = nullptr;
  Engine::Object* _attackBtnGo = nullptr;
  Engine::Text* _levelText = nullptr;
  ProcedureMain* _procedureMain = nullptr;
  int _attNum = 0;
  int _upNum = 0;
  int _downNum = 0;
  bool _isShowScreenEffect = false;
  Engine::CanvasGroup* _screenEffectCanvasGroup = nullptr;
  Engine::Image* _screenEffectImage = nullptr;
  Engine::Toggle* _guideToggle = nullptr;
  HudEating m_Eating;
  HudTooltip m_Tooltip;
  HudTutorial m_Tutorial;
  HudHomePointer m_HomePointer;
  HudMiniMap m_MiniMap;
  int _shownLevel = -1;
  bool m_ClockHeldByTutorial = false;
  Framework::EventSubscriptions m_Events;
};

}  // namespace Zavrin
