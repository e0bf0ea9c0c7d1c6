#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/VirtualJoystick.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"
#include "game/Entity/Player.h"
#include "game/Setup/GameSetup.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Testing {

/// The shipped game launched as the program launches it, with the phone's language and the
/// asset root chosen by the test, and the frame-stepping chores flow tests share.
class GameFlow {
 public:
  struct Options {
    Framework::Language systemLanguage = Framework::Language::English;
    std::filesystem::path assetRoot = std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets";
    std::string settingsFile;  // empty: in memory
    /// Runs between registration and launch (settings to seed, a device model to report).
    std::function<void(Framework::FrameworkHost&)> beforeLaunch;
  };

  GameFlow() : GameFlow(Options{}) {}
  explicit GameFlow(const Options& options) : m_Game(HostOptions(options)) {
    m_Game.Host().Localization().SetSystemLanguage(options.systemLanguage);
    if (options.beforeLaunch) options.beforeLaunch(m_Game.Host());
    std::string error;
    m_Entry = Zavrin::GameSetup::Launch(m_Game.Host(), &error);
    EXPECT_NE(m_Entry, nullptr) << error;
  }

  Framework::FrameworkHost& Host() { return m_Game.Host(); }
  Engine::World& World() { return m_Game.World(); }
  void Step(int frames = 1) { m_Game.Step(frames); }

  /// The current procedure's class name without the namespace ("ProcedureMenu"); "" before the start.
  std::string Procedure() {
    Framework::ProcedureBase* current = Host().Procedure().CurrentProcedure();
    if (current == nullptr) return {};
    const std::string name = current->Name();
    const auto colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
  }

  /// Steps until `done` holds, at most `maxFrames` frames; true when it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  bool StepUntilProcedure(std::string_view name, int maxFrames = 600) {
    return StepUntil([&] { return Procedure() == name; }, maxFrames);
  }

  /// The open form whose layout names this logic class, or nullptr.
  Framework::UIFormLogic* Form(std::string_view logicName) {
    for (Framework::UIForm* form : Host().UI().GetAllLoadedUIForms()) {
      if (form->GetLogicTypeName() == logicName) return &form->GetLogic();
    }
    return nullptr;
  }
  bool StepUntilForm(std::string_view logicName, int maxFrames = 600) {
    return StepUntil([&] { return Form(logicName) != nullptr; }, maxFrames);
  }
  /// From the menu through the level form into a game whose HUD is open and whose creature is
  /// shown, pressing what a player presses; a first game's tutorial (which holds the game while
  /// it is open) read and closed unless `keepTheTutorial`. The creature, or nullptr when no game
  /// started.
  Zavrin::Player* EnterAGame(bool keepTheTutorial = false) {
    if (!StepUntilForm("MenuForm") || !Call("MenuForm", "OnStartGameBtnClick")) return nullptr;
    if (!StepUntilForm("LevelForm") || !Call("LevelForm", "OnEnterBtnClick")) return nullptr;
    StepUntil(
        [&] { return Form("GameForm") != nullptr && World().FindComponent<Zavrin::Player>() != nullptr; });
    if (!keepTheTutorial && TutorialShown()) Call("GameForm", "OnNewGuideCloseBtnClick");
    return World().FindComponent<Zavrin::Player>();
  }
  /// Whether the HUD's tutorial panel is open.
  bool TutorialShown() {
    Framework::UIFormLogic* hud = Form("GameForm");
    const Engine::Transform* panel =
        hud != nullptr ? hud->GetObject().GetTransform().Find("NewGuide") : nullptr;
    return panel != nullptr && panel->GetObject().IsActiveInHierarchy();
  }

  /// Holds the HUD's stick (turn, forward), as a script's `axes` does; false without a HUD.
  bool Axes(float horizontal, float vertical) {
    for (Engine::VirtualJoystick* stick : World().FindComponents<Engine::VirtualJoystick>()) {
      if (stick->GetName() != "Joystick") continue;
      stick->SetAxes(horizontal, vertical);
      return true;
    }
    return false;
  }

  /// Calls a form operation by name as a script or a button would; false when it is not there.
  bool Call(std::string_view logicName, std::string_view operation) {
    Framework::UIFormLogic* form = Form(logicName);
    return form != nullptr && form->CallOperation(operation);
  }

 private:
  static GameTestHost::Options HostOptions(const Options& options) {
    GameTestHost::Options host;
    host.assetRoot = options.assetRoot;
    host.settingsFile = options.settingsFile;
    host.buildEntry = false;
    return host;
  }

  GameTestHost m_Game;
  Engine::Object* m_Entry = nullptr;
};

/// A copy of the shipped Assets folder to break one file of.
inline void CopyShippedAssets(const ScratchFolder& folder) {
  std::filesystem::copy(
      std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets", folder.Path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace Testing
