/*
 * Checks the JSON summary of a run on a host without the game, and the writing of that summary to
 * disk. The first tests build it from a bare host and from one with forms, data nodes, settings
 * and thirty frames behind it. The last one passes a ready document to WriteFile, so file handling
 * is tested apart from what Build collects.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/run/SummaryWriter.h"
#include "app/support/AppTestHost.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/setting/SettingManager.h"
#include "support/ScratchFolder.h"

namespace Zavrin::App {
namespace {

using Json = SummaryWriter::Json;

// The sections and counters are present even when there is nothing to tell, so a reader of the
// summary need not test for missing keys.
TEST(SummaryWriter, ABareHostHasNoProcedureNoFormsAndEmptySections) {
  Testing::AppTestHost game;
  EXPECT_EQ(SummaryWriter(*game.host).Build(),
            Json::parse(R"({ "procedure": null, "forms": [], "dataNodes": {},
        "settings": {}, "frames": 0, "gameTime": 0.0, "player": null, "entities": {},
        "games": 0, "revives": 0, "gameOvers": 0, "returnsToMenu": 0, "preyEaten": 0, "foodEaten": 0, "wivesTaken": 0, "levelUps": 0 })"));
}

TEST(SummaryWriter, TellsTheProcedureFormsValuedDataNodesTypedSettingsAndClock) {
  Testing::AppTestHost game;
  game.host->Procedure().StartProcedure<AppTest::ProcedureMenu>();
  // Tips is added after Default, so its form comes second although it was opened first.
  game.host->UI().OpenUIForm(Testing::AppTestHost::TipsLayout, "Tips");
  game.host->UI().OpenUIForm(Testing::AppTestHost::MenuLayout, "Default");
  const int closing = game.host->UI().OpenUIForm(Testing::AppTestHost::MenuLayout, "Default");
  Framework::DataNodeManager& nodes = game.host->DataNode();
  nodes.SetData("Level.TargetLevel", 3);
  nodes.SetData("Level", 1);
  nodes.GetOrAddNode("Player.Empty");  // no value: not listed
  // Gives the empty node a child with a value: the child is listed under its full path while its
  // parent stays out.
  nodes.SetData("Player.Empty.Deep", -4);
  Framework::SettingManager& settings = game.host->Setting();
  settings.SetInt("Setting.PlayerLevel", 12);
  settings.SetBool("Setting.MusicMuted", true);
  // 0.5 has an exact float value, so it can be compared with the parsed JSON number without a
  // margin.
  settings.SetFloat("Setting.MusicVolume", 0.5f);
  settings.SetString("Setting.Language", "French");
  game.Step(30);
  // No step follows the close, yet the list below holds one MenuForm and not two: a form counts as
  // gone once its close is requested.
  game.host->UI().CloseUIForm(closing);

  const Json summary = SummaryWriter(*game.host).Build();
  EXPECT_EQ(summary["procedure"], "AppTest::ProcedureMenu");
  EXPECT_EQ(summary["forms"], Json::parse(R"(["MenuForm", "TipsForm"])"));
  EXPECT_EQ(summary["dataNodes"],
            Json::parse(R"({ "Level": 1, "Level.TargetLevel": 3, "Player.Empty.Deep": -4 })"));
  EXPECT_EQ(summary["settings"], Json::parse(R"({ "Setting.Language": "French", "Setting.MusicMuted": true,
        "Setting.MusicVolume": 0.5, "Setting.PlayerLevel": 12 })"));
  // JSON numbers compare by value, 12 being equal to 12.0, so the comparison above would not
  // notice a wrong number type.
  EXPECT_TRUE(summary["settings"]["Setting.PlayerLevel"].is_number_integer());
  EXPECT_TRUE(summary["settings"]["Setting.MusicVolume"].is_number_float());
  EXPECT_EQ(summary["frames"], 30);
  // 30 steps of 1/60 s make half a second.
  EXPECT_NEAR(summary["gameTime"].get<double>(), 0.5, 1e-6);

  std::vector<std::string> keys;
  for (const auto& item : summary.items()) keys.push_back(item.key());
  // The sections are not in alphabetical order, so this also holds the document to the order in
  // which they are added.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"procedure", "forms", "dataNodes", "settings", "frames", "gameTime",
                                      "player", "entities", "games", "revives", "gameOvers", "returnsToMenu",
                                      "preyEaten", "foodEaten", "wivesTaken", "levelUps"}));
}

TEST(SummaryWriter, WritesTheFilePrettyPrintedOrSaysWhyItCouldNot) {
  ::Testing::ScratchFolder folder("zavrin-summary");
  const Json summary = Json::parse(R"({ "procedure": null, "frames": 2 })");
  std::string error;

  // The test never creates the folder "out"; WriteFile has to make it.
  const std::string path = (folder / "out/summary.json").string();
  ASSERT_TRUE(SummaryWriter::WriteFile(summary, path, error)) << error;
  EXPECT_EQ(folder.Read("out/summary.json"), "{\n  \"procedure\": null,\n  \"frames\": 2\n}\n");

  folder.Write("file", "x");
  const std::string blocked = (folder / "file/summary.json").string();  // a file stands where a folder must
  EXPECT_FALSE(SummaryWriter::WriteFile(summary, blocked, error));
  EXPECT_EQ(error.rfind("can not write the summary '" + blocked + "': ", 0), 0u) << error;
  EXPECT_GT(error.size(), ("can not write the summary '" + blocked + "': ").size()) << "the reason follows";
}

}  // namespace
}  // namespace Zavrin::App
