#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/bot/BotSituation.h"

namespace Engine {
class Behaviour;
class ControlButton;
class Object;
class VirtualJoystick;
class World;
}  // namespace Engine
namespace Framework {
class EntityGroup;
class FrameworkHost;
class UIForm;
}  // namespace Framework

namespace Zavrin::App {

/// The forms the bot presses buttons on.
enum class BotForm { Menu, Level, Game, GameOver, Result, Count };

/// Reads a frame of the running game into a BotSituation, as a player would take it in: the
/// open forms, which HUD buttons are lit, the bars, and where prey, food, items, wives and
/// monsters are (read from the entity groups and the scene's food). The HUD's stick and
/// buttons are found once per opening of the HUD; the scene's food once per game. A steady
/// frame allocates nothing.
class BotPerception {
 public:
  /// Names of the HUD controls a player uses.
  static constexpr const char* JoystickName = "Joystick";
  static constexpr const char* AttackButtonName = "AttackBtn";
  static constexpr const char* PickupButtonName = "PickupBtn";
  static constexpr const char* WifeButtonName = "WifeBtn";
  /// The HUD's panel of the eating bar.
  static constexpr const char* EatingPanelName = "Eating";
  static constexpr const char* TutorialPanelName = "NewGuide";
  /// Scene foods are this behaviour; they go inactive once eaten.
  static constexpr const char* SceneFoodType = "FastFoodItem_InScene";

  /// The host must outlive the perception.
  explicit BotPerception(Framework::FrameworkHost& host);

  void Look(BotSituation& out);

  /// The open form of that kind, or nullptr. Valid until the next frame is stepped.
  Framework::UIForm* Form(BotForm form) const { return m_Forms[static_cast<int>(form)]; }
  /// The HUD's stick, or nullptr while the HUD is not open. Valid until the next step.
  Engine::VirtualJoystick* Joystick() const { return m_Joystick; }

 private:
  void LookAtForms(BotSituation& out);
  void FindControls(Framework::UIForm& gameForm);
  void LookAtPlayer(BotSituation& out);
  void LookAtGroups(BotSituation& out);
  void FindSceneFoods();
  void LookAtSceneFoods(BotSituation& out);

  Framework::FrameworkHost& m_Host;
  Engine::World& m_World;
  std::array<std::string, static_cast<int>(BotForm::Count)> m_FormAssets;
  std::array<Framework::UIForm*, static_cast<int>(BotForm::Count)> m_Forms{};

  int m_ControlsFormSerial = 0;  // the HUD opening the controls below belong to
  Engine::VirtualJoystick* m_Joystick = nullptr;
  Engine::ControlButton* m_AttackButton = nullptr;
  Engine::ControlButton* m_PickupButton = nullptr;
  Engine::ControlButton* m_WifeButton = nullptr;
  Engine::Object* m_EatingPanel = nullptr;
  Engine::Object* m_TutorialPanel = nullptr;

  int m_FoodsPlayerId = 0;  // the game the scene foods were gathered for
  std::vector<Engine::Behaviour*> m_SceneFoods;
};

}  // namespace Zavrin::App
