/*
 * Lets BotMonkey loose on a two-button menu and compares its own tallies with what the menu and
 * the native handlers counted. MonkeyRun plays the whole run in its constructor and copies the
 * results into fields, so a test only builds runs and compares them, with each other or with fixed
 * bounds.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/bot/BotMonkey.h"
#include "app/script/NativeEntryPoints.h"
#include "app/support/AppTestHost.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"

namespace Zavrin::App {
namespace {

TEST(BotMonkey, MayCallEveryOperationButLeavingTheGame) {
  for (const char* operation : {"OnStartGameBtnClick", "OnMusicBtnClick", "OnPauseBtnClick",
                                "OnReturnBtnClick", "OnCancelBtnClick", ""})
    EXPECT_TRUE(BotMonkey::MayCall(operation)) << operation;
  EXPECT_FALSE(BotMonkey::MayCall("OnExitGameBtnClick"));
}

/// A menu whose start and exit operations count their calls, with a button for each.
class ExitCountingMenu final : public Framework::UIFormLogic {
 public:
  ExitCountingMenu() {
    // The lambda keeps a pointer to this object, so the logic must stay at one address while its
    // operations can be called.
    RegisterOperation("OnStartGameBtnClick", [this] { ++starts; });
    RegisterOperation("OnExitGameBtnClick", [this] { ++exits; });
  }
  int starts = 0;
  int exits = 0;
};

/// That menu, and native entry points that count their arguments; the monkey plays `frames`
/// frames on it.
struct MonkeyRun {
  explicit MonkeyRun(std::uint64_t seed, int frames) {
    // The "logic" value must equal the name registered below, and each onClick must equal an
    // operation the menu's constructor registers.
    game.assets.Write("GameMain/UI/UIForms/MenuForm.template", R"({ "name": "MenuForm", "logic": "ExitMenu",
        "children": [
          { "name": "Start", "components": [ { "type": "Image" }, { "type": "Button", "onClick": "OnStartGameBtnClick" } ] },
          { "name": "Exit", "components": [ { "type": "Image" }, { "type": "Button", "onClick": "OnExitGameBtnClick" } ] } ] })");
    game.host->UI().RegisterLogic<ExitCountingMenu>("ExitMenu");
    for (const char* name : {"MsgProcess", "UnlockSkin", "AddExp", "Relife"})
      natives.Register(name, [this, name](std::string_view argument) {
        // Name and argument are joined in call order, so two equal lists mean the same calls with
        // the same arguments in the same sequence.
        calls.push_back(std::string(name) + " " + std::string(argument));
      });
    game.host->UI().OpenUIForm(Testing::AppTestHost::MenuLayout, "Default");
    game.Step();
    Framework::UIForm* form = game.host->UI().GetUIForm(Testing::AppTestHost::MenuLayout);
    auto* menu = form != nullptr ? dynamic_cast<ExitCountingMenu*>(&form->GetLogic()) : nullptr;
    EXPECT_NE(menu, nullptr);
    // ASSERT macros cannot be used in a constructor, so the run returns by hand; the counters then
    // stay 0 and the tests fail on them.
    if (menu == nullptr) return;
    BotMonkey monkey(*game.host, natives, seed);
    for (int i = 0; i < frames; ++i) {
      monkey.BeforeStep(game.world);
      game.Step();
    }
    // Copied out here because the monkey is local to this constructor and its tallies end with it.
    starts = menu->starts;
    exits = menu->exits;
    presses = monkey.Presses();
    nativeCalls = monkey.NativeCalls();
    forms = std::vector<std::string>(monkey.FormsPressed().begin(), monkey.FormsPressed().end());
  }

  Testing::AppTestHost game;
  NativeEntryPoints natives;
  std::vector<std::string> calls;
  int starts = 0;
  int exits = 0;
  std::uint64_t presses = 0;
  std::uint64_t nativeCalls = 0;
  std::vector<std::string> forms;
};

TEST(BotMonkey, PressesManyTimesNeverLeavesTheGameAndCallsTheNativeLayer) {
  const MonkeyRun run(1, 12000);
  EXPECT_GT(run.starts, 1000) << "about one press a frame, all on the only form open";
  EXPECT_EQ(run.exits, 0) << "neither by name nor by its button";
  // A press that landed anywhere but on the start button would raise presses without raising
  // starts and break this equality.
  EXPECT_EQ(run.presses, static_cast<std::uint64_t>(run.starts)) << "each press its start button";
  EXPECT_EQ(run.forms, std::vector<std::string>{"ExitMenu"});
  EXPECT_GT(run.nativeCalls, 0u);
  EXPECT_EQ(run.nativeCalls, run.calls.size());
}

TEST(BotMonkey, OneSeedOneRun) {
  const MonkeyRun first(7, 3000);
  const MonkeyRun again(7, 3000);
  const MonkeyRun other(8, 3000);
  EXPECT_EQ(first.starts, again.starts);
  EXPECT_EQ(first.calls, again.calls);
  // Compares bare counts, which two seeds could share by chance, so changing the seeds or the
  // frame count may need another pair.
  EXPECT_NE(first.starts, other.starts);
}

}  // namespace
}  // namespace Zavrin::App
