/*
 * Launches the whole game on damaged data and checks where it ends up and what it logs. A test
 * writes its damage into a private copy of the assets or into a scratch settings file, starts a
 * GameFlow on it, steps a bounded number of frames, then reads the current procedure, the open
 * forms and the log. The log sink is created before the game, because some reports are already
 * made during launch. The scratch folder is also declared before the game, so it outlives the game
 * that reads from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "flow/GameFlow.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/ConfigExtension.h"
#include "game/Base/GameEntry.h"
#include "game/Procedure/ProcedureChangeScene.h"
#include "game/Procedure/ProcedurePreload.h"

// Broken or missing shipped files: each is reported with its own text, and the game either
// goes on to the menu or stays where it is, without crashing or spinning through procedures.
namespace Zavrin {
namespace {

using Framework::LogLevel;
using Testing::GameFlow;
using Testing::ScratchFolder;

// A copy of the shipped assets with one file replaced (nullptr: removed).
struct BrokenAssets {
  // Initialised before the constructor body runs, which then fills it with the shipped files.
  ScratchFolder folder{"zavrin-assets"};
  // The path is relative to the asset root. A null text and an empty one are different cases: null
  // removes the file, "" leaves an empty file in place.
  BrokenAssets(const char* relative, const char* text) {
    Testing::CopyShippedAssets(folder);
    const std::filesystem::path file = folder / relative;
    if (text == nullptr) {
      // Removing a path that does not exist is no error here, so a misspelt name leaves the copy
      // intact; the case then fails for want of its expected log line.
      std::filesystem::remove(file);
    } else {
      folder.Write(relative, text);
    }
  }
  /// A launch from this copy.
  GameFlow::Options Launch() const {
    GameFlow::Options options;
    options.assetRoot = folder.Path();
    return options;
  }
};

// One shipped file broken (text) or removed (nullptr), and the line that reports it.
struct BrokenFileCase {
  const char* file;
  // Replaces the whole file, not a part of it.
  const char* text;
  LogLevel level;
  // The scene test searches for this as a fragment, so it may stop where the varying part of a
  // message begins.
  const char* message;
};

// Counts log lines of one level that contain the fragment. A line counts once however often the
// fragment occurs in it, so a result of 1 means the report was made a single time.
std::size_t CountContaining(const Framework::TestLogSink& log, LogLevel level, std::string_view fragment) {
  std::size_t count = 0;
  for (const auto& line : log.Lines())
    count += line.level == level && line.message.find(fragment) != std::string::npos;
  return count;
}

TEST(BadDataFlowTests, ATableThatFailsStopsThePreloadWithOneError) {
  // The Monster table with its first row given twice.
  ScratchFolder assets("zavrin-assets");
  Testing::CopyShippedAssets(assets);
  std::string monsters = assets.Read("GameMain/DataTables/Monster.txt");
  // The tabs on both sides make this match a full cell, so 10003 inside a longer number is not
  // taken for the id. The match begins at the tab in front of the id, and the copy keeps that tab.
  const std::size_t row = monsters.find("\t10003\t");
  ASSERT_NE(row, std::string::npos);
  const std::size_t end = monsters.find('\n', row);
  // The row goes in again after the last line, which relies on the table's text ending in a
  // newline. Both rows are valid by themselves; the repeated id is what makes the load fail.
  monsters += monsters.substr(row, end - row) + "\n";
  assets.Write("GameMain/DataTables/Monster.txt", monsters);

  Framework::TestLogSink log;
  GameFlow::Options options;
  options.assetRoot = assets.Path();
  GameFlow game(options);
  ASSERT_TRUE(game.StepUntilProcedure("ProcedurePreload"));
  // Far more frames than the preload needs, so that a late move to the menu or an error repeated
  // per frame would show.
  game.Step(300);
  EXPECT_EQ(game.Procedure(), "ProcedurePreload");
  EXPECT_EQ(game.Form("MenuForm"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error,
                   "Can not load data table 'Monster' from 'Assets/GameMain/DataTables/Monster.txt' with "
                   "error message 'Already exist '10003' in data table 'Zavrin.DRMonster'.'."));
}

// Three kinds of damage with one outcome: a missing table, a cell that is not a number, and a
// configuration row with too few cells. Each ends in a single error and a game that stays in the
// preload.
TEST(BadDataFlowTests, MissingTablesAndConfigurationsAreErrorsThatStopThePreload) {
  struct Case {
    const char* file;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"GameMain/DataTables/Boss.txt", nullptr,
       "Can not load data table 'Boss' from 'Assets/GameMain/DataTables/Boss.txt'"},
      {"GameMain/DataTables/PlayerInfo.txt", "\t10001\t\tnot-a-number\n",
       "Can not load data table 'PlayerInfo' from 'Assets/GameMain/DataTables/PlayerInfo.txt'"},
      {"GameMain/Configs/DefaultConfig.txt", "\tScene.Menu\tthree cells\n",
       "Can not load config 'DefaultConfig' from 'Assets/GameMain/Configs/DefaultConfig.txt'"},
  };
  for (const Case& c : cases) {
    // Assets, log and game are made anew in each pass, so the error count starts at zero for every
    // case.
    BrokenAssets assets(c.file, c.text);
    Framework::TestLogSink log;
    GameFlow game(assets.Launch());
    game.Step(200);
    EXPECT_EQ(game.Procedure(), "ProcedurePreload") << c.file;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.file;
    // Together with the total of 1 above, this shows that the one error is the expected one. The
    // text after the file name is left open.
    EXPECT_EQ(CountContaining(log, LogLevel::Error, c.error), 1u) << c.file;
  }
}

// Unlike the tables, these files are not needed to go on. Content that cannot be parsed gives a
// warning, while a missing or empty file gives just an info line.
TEST(BadDataFlowTests, ABrokenOrMissingBuiltinFileIsReportedAndTheGameGoesOn) {
  const BrokenFileCase cases[] = {
      {"GameMain/Localization/DefaultDictionary.xml", "<Dictionaries><Dictionary", LogLevel::Warning,
       "Parse default dictionary failure."},
      {"GameMain/Localization/DefaultDictionary.xml", nullptr, LogLevel::Info,
       "Default dictionary can not be found or empty."},
      {"GameMain/Configs/BuildInfo.txt", "{ \"GameVersion\": ", LogLevel::Warning,
       "Parse build info failure."},
      {"GameMain/Configs/BuildInfo.txt", "", LogLevel::Info, "Build info can not be found or empty."},
  };
  for (const BrokenFileCase& c : cases) {
    BrokenAssets assets(c.file, c.text);
    Framework::TestLogSink log;
    GameFlow game(assets.Launch());
    // Checked before the test steps a frame: the report has to come from the launch itself.
    EXPECT_TRUE(log.Contains(c.level, c.message)) << c.file;
    EXPECT_TRUE(game.StepUntilForm("MenuForm")) << c.file;
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << c.file;
  }
}

TEST(BadDataFlowTests, ACorruptSettingsFileStartsFromDefaultsAndIsKeptAside) {
  ScratchFolder folder("zavrin-settings");
  folder.Write("settings.json", "{ \"Setting.PlayerLevel\": 7, ");
  Framework::TestLogSink log;
  GameFlow::Options options;
  options.settingsFile = (folder / "settings.json").string();
  GameFlow game(options);
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));
  // The broken text does contain level 7, but nothing is salvaged from it, so the fallback of 1
  // comes back.
  EXPECT_EQ(GameEntry::Setting().GetInt("Setting.PlayerLevel", 1), 1);
  EXPECT_TRUE(std::filesystem::exists(folder / "settings.json.corrupt-1"));
  // The copy set aside must hold the player's text unchanged, including its broken end.
  EXPECT_EQ(folder.Read("settings.json.corrupt-1"), "{ \"Setting.PlayerLevel\": 7, ");
  EXPECT_TRUE(log.ContainsText("settings.json.corrupt-1"));
}

// A level edited far out of range costs only that key: the game starts at level 1 and keeps the
// rest of the player's file.
TEST(BadDataFlowTests, AStoredLevelOutOfRangeStartsTheGameAtLevelOneAndKeepsTheRest) {
  ScratchFolder folder("zavrin-settings");
  // The JSON is well formed, so the file is accepted and its values are judged one by one: the
  // level exceeds its limit of 99, -3 is refused as well, and the count of 1 stays.
  folder.Write("settings.json", R"({"Setting.PlayerLevel": 2147483647, "Setting.WifeCount": 1,
                                    "Setting.MaxWifeCount": -3})");
  Framework::TestLogSink log;
  GameFlow::Options options;
  options.settingsFile = (folder / "settings.json").string();
  GameFlow game(options);
  Player* player = game.EnterAGame();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(GameEntry::Setting().GetInt("Setting.PlayerLevel", 1), 1);
  EXPECT_EQ(GameEntry::Setting().GetInt("Setting.WifeCount", 0), 1);
  // Asks for the key's presence, because reading it with a default could not tell a dropped value
  // from a stored one.
  EXPECT_FALSE(GameEntry::Setting().HasSetting("Setting.MaxWifeCount"));
  EXPECT_TRUE(log.ContainsText("Setting 'Setting.PlayerLevel' in '" + options.settingsFile +
                               "' is ignored: the integer 2147483647 is outside 1..99."));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // Setting a file aside is for text that cannot be parsed; a bad value alone must not cause it.
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.corrupt-1"));
}

// The first case sends the menu to scene 99, which has no row in the scene table and gives a
// warning. The second keeps the row but cuts the scene file short, which gives an error. One
// report in 200 frames shows that the load is not tried again and again.
TEST(BadDataFlowTests, TheSceneChangeStaysWhenTheSceneHasNoRowOrDoesNotLoad) {
  const BrokenFileCase cases[] = {
      {"GameMain/Configs/DefaultConfig.txt", "\tScene.Menu\t\t99\n\tScene.Main\t\t3\n", LogLevel::Warning,
       "Can not load scene '99' from data table."},
      {"GameMain/Scenes/Menu.scene", "{ \"objects\": [ ", LogLevel::Error,
       "Load scene 'Assets/GameMain/Scenes/Menu.scene' failure, error message '"},
  };
  for (const BrokenFileCase& c : cases) {
    BrokenAssets assets(c.file, c.text);
    Framework::TestLogSink log;
    GameFlow game(assets.Launch());
    ASSERT_TRUE(game.StepUntilProcedure("ProcedureChangeScene")) << c.file;
    game.Step(200);
    EXPECT_EQ(game.Procedure(), "ProcedureChangeScene") << c.file;
    EXPECT_EQ(CountContaining(log, c.level, c.message), 1u) << c.file;
  }
}

TEST(BadDataFlowTests, TheLoadSceneLeadsToTheLoadProcedureWhereTheGameStays) {
  // Scene.Menu normally decides where the game goes after the preload; pointing it at scene 2
  // leads to ProcedureLoad instead.
  BrokenAssets assets("GameMain/Configs/DefaultConfig.txt", "\tScene.Menu\t\t2\n\tScene.Main\t\t3\n");
  GameFlow game(assets.Launch());
  ASSERT_TRUE(game.StepUntilProcedure("ProcedureLoad"));
  game.Step(100);
  EXPECT_EQ(game.Procedure(), "ProcedureLoad");
}

// A table that another part of the game loaded does not stand in for the preload's own.
TEST(BadDataFlowTests, AnotherStartersLoadOfAFailedTableDoesNotCompleteThePreload) {
  BrokenAssets assets("GameMain/DataTables/Boss.txt", nullptr);
  GameFlow game(assets.Launch());
  ASSERT_TRUE(game.StepUntilProcedure("ProcedurePreload"));
  // Its address alone matters: as user data it marks the event as belonging to someone other than
  // the preload.
  int otherStarter = 0;
  auto* success = GameEntry::Event().Acquire<Framework::LoadDataTableSuccessEventArgs>();
  // Asset name and row type are those of the Boss load, so the user data is what tells this event
  // from the preload's own success.
  success->AssetName = "Assets/GameMain/DataTables/Boss.txt";
  success->DataRowTypeName = "Zavrin.DRBoss";
  success->UserData = &otherStarter;
  GameEntry::Event().FireNow(nullptr, success);
  game.Step(100);
  EXPECT_EQ(game.Procedure(), "ProcedurePreload");
  // The lookup throws if the key is absent, so this also shows that the preload had asked for the
  // Boss table and is still waiting for it.
  EXPECT_FALSE(GameEntry::Procedure().GetProcedure<ProcedurePreload>()->LoadedFlags().at("DataTable.Boss"));
}

TEST(BadDataFlowTests, ThePreloadIgnoresLoadsStartedByOthers) {
  Framework::TestLogSink log;
  GameFlow game;
  ASSERT_TRUE(game.StepUntilProcedure("ProcedurePreload"));
  // Starts a load that must fail while the preload is running, with null user data. The preload
  // must neither wait for it nor report its failure as one of its own.
  ConfigExtension::LoadConfig(GameEntry::Config(), "NoSuchConfig", nullptr);
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));
  EXPECT_EQ(CountContaining(log, LogLevel::Error, "Can not load config 'NoSuchConfig'"), 0u);
}

}  // namespace
}  // namespace Zavrin
