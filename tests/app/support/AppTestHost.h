#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "framework/FrameworkHost.h"
#include "framework/procedure/ProcedureBase.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"
#include "support/ScratchFolder.h"

// Procedures with a namespace of their own, as the game's are, so that runs can name them
// with and without it.
namespace AppTest {
class ProcedureSplash final : public Framework::ProcedureBase {};
class ProcedureMenu final : public Framework::ProcedureBase {};
}  // namespace AppTest

namespace Zavrin::App::Testing {

/// A menu form's logic with one operation that counts its calls.
class CountingMenuForm final : public Framework::UIFormLogic {
 public:
  CountingMenuForm() {
    RegisterOperation("OnStartGameBtnClick", [this] { ++starts; });
  }
  int starts = 0;
};

/// A world and a framework without the game: two UI groups, one menu layout whose logic is
/// "MenuForm", and two procedures (splash, then menu) that tests switch by hand.
class AppTestHost {
 public:
  static constexpr const char* MenuLayout = "Assets/GameMain/UI/UIForms/MenuForm.template";
  static constexpr const char* TipsLayout = "Assets/GameMain/UI/UIForms/TipsForm.template";

  AppTestHost() {
    assets.Write("GameMain/UI/UIForms/MenuForm.template", R"({ "name": "MenuForm", "logic": "MenuForm" })");
    assets.Write("GameMain/UI/UIForms/TipsForm.template", R"({ "name": "TipsForm", "logic": "TipsForm" })");
    host = std::make_unique<Framework::FrameworkHost>(
        world, Framework::FrameworkHostOptions{.assetRoot = assets.Path()});
    Framework::UIManager& ui = host->UI();
    ui.RegisterLogic<CountingMenuForm>("MenuForm");
    ui.RegisterLogic<Framework::UIFormLogic>("TipsForm");
    ui.AddUIGroup("Default", 0);
    ui.AddUIGroup("Tips", 2);
    Framework::ProcedureManager& procedures = host->Procedure();
    procedures.AddProcedure(std::make_unique<AppTest::ProcedureSplash>());
    procedures.AddProcedure(std::make_unique<AppTest::ProcedureMenu>());
    procedures.Initialize<AppTest::ProcedureSplash>();
  }
  ~AppTestHost() { host.reset(); }
  AppTestHost(const AppTestHost&) = delete;
  AppTestHost& operator=(const AppTestHost&) = delete;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
  }
  /// The logic of the open menu form, or nullptr.
  CountingMenuForm* Menu() const {
    Framework::UIForm* form = host->UI().GetUIForm(MenuLayout);
    return form == nullptr ? nullptr : static_cast<CountingMenuForm*>(&form->GetLogic());
  }

  ::Testing::ScratchFolder assets{"zavrin-app"};
  Engine::World world{1};
  std::unique_ptr<Framework::FrameworkHost> host;
};

}  // namespace Zavrin::App::Testing
