/*
 * Checks the data check itself: complete data gives no problem, and each kind of damage gives one
 * exact sentence. A helper class fills a scratch folder with a complete set of assets, its methods
 * then rewrite or remove single files, and a game host is started on the folder to load the tables
 * and run the check. Damage has to be done before the host loads its data. The check takes no
 * arguments and works on the running game, so a host has to be alive when it is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/log/Log.h"
#include "game/DataTable/GameDataCheck.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;

const std::filesystem::path Shipped = std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets";

// Binary mode keeps the line endings as they are in the file. A file that can not be opened gives
// an empty string, not an error, so a wrong path shows up only later, as missing data.
std::string ReadShipped(const std::filesystem::path& relative) {
  std::ifstream in(Shipped / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped configuration and tables, a stand-in template for every entity the game shows
// (the player's with its six skins), a level form of six entries and a HUD layout with two
// tutorial pages. Each case then
// breaks one thing.
class DataCheckAssets {
 public:
  // The tables are copied rather than made up, so the templates written below have to cover the
  // entity rows the check looks at. When the game gains an entity, its template belongs here too,
  // or every case reports an extra problem.
  DataCheckAssets() {
    for (const auto& entry : std::filesystem::directory_iterator(Shipped / "GameMain/DataTables")) {
      const auto relative = std::filesystem::relative(entry.path(), Shipped);
      folder.Write(relative, ReadShipped(relative));
    }
    folder.Write("GameMain/Configs/DefaultConfig.txt", ReadShipped("GameMain/Configs/DefaultConfig.txt"));
    for (const char* name :
         {"MiniMapCamera", "HitEffect", "Wife", "Monster10003", "Monster10004", "Monster10005"}) {
      // An empty object is enough here: for these entities the check asks whether the template
      // exists, not what it holds.
      WriteTemplate(name, "{}");
    }
    // The extra "0" pads to two digits: 5 gives Item13005 and 12 gives Item13012.
    for (int i = 1; i <= 15; ++i)
      WriteTemplate("Item130" + std::string(i < 10 ? "0" : "") + std::to_string(i), "{}");
    for (int i = 1; i <= 6; ++i) WriteTemplate("Prey1400" + std::to_string(i), "{}");
    WriteTemplate("Player", PlayerTemplate(6));
    WriteHud(R"(["PageA", "PageB"])");
    WriteLevelForm(6);
    // The scene names its pictures without an extension, while the files beside it end in .png;
    // both have to be there for the door to pass.
    WriteDoorScene({"GameMain/Textures/Door0", "GameMain/Textures/Door1"});
    folder.Write("GameMain/Textures/Door0.png", "png");
    folder.Write("GameMain/Textures/Door1.png", "png");
  }
  // A play scene with one flip-book door (in a nested object) showing `textures`.
  void WriteDoorScene(const std::vector<std::string>& textures) {
    // Names are put between quotes without escaping, so they must not contain quotes or
    // backslashes.
    std::string list;
    for (const std::string& texture : textures)
      list += std::string(list.empty() ? "" : ", ") + '"' + texture + '"';
    folder.Write("GameMain/Scenes/Main.scene",
                 R"({ "name": "Main", "objects": [ { "name": "Home", "children": [ { "name": "Door",
                    "components": [ { "type": "HomeDoorAnimation", "textures": [ )" +
                     list + " ] } ] } ] } ] }");
  }

  void WriteTemplate(const std::string& name, const std::string& text) {
    folder.Write("GameMain/Entities/" + name + ".template", text);
  }
  void RemoveTemplate(const std::string& name) {
    std::filesystem::remove(folder / ("GameMain/Entities/" + name + ".template"));
  }
  // Here pages is raw JSON, brackets included, so a case can pass an empty list or one with an
  // empty name.
  void WriteHud(const std::string& pages) {
    folder.Write(
        "GameMain/UI/UIForms/GameForm.template",
        R"({ "name": "GameForm", "logic": "GameForm", "children": [ { "name": "NewGuide", "children": [
                    { "name": "Page", "components": [ { "type": "TutorialPages", "pages": )" +
            pages + " } ] } ] } ] }");
  }
  void WriteLevelForm(int entries) {
    std::string items;
    // The entries are identical because the check goes by how many SkinItem components the form
    // has, not by what they hold.
    for (int i = 0; i < entries; ++i) {
      items +=
          std::string(i > 0 ? ", " : "") + R"({ "name": "Item", "components": [ { "type": "SkinItem" } ] })";
    }
    folder.Write(
        "GameMain/UI/UIForms/LevelForm.template",
        R"({ "name": "LevelForm", "logic": "LevelForm", "children": [ { "name": "List", "children": [ )" +
            items + " ] } ] }");
  }
  // Drops the data line of `id` from the table file.
  void DropRow(const std::string& table, int id) {
    const std::string relative = "GameMain/DataTables/" + table + ".txt";
    std::istringstream in(folder.Read(relative));
    std::string kept;
    // Table lines begin with an empty cell, so the id stands between the first two tabs. The
    // closing tab keeps id 1 from also matching 10 or 10003.
    const std::string prefix = "\t" + std::to_string(id) + "\t";
    for (std::string line; std::getline(in, line);) {
      // Every other line is kept as read, including headings. An id that is not in the table
      // changes no row, and the case then fails for want of its problem.
      if (line.rfind(prefix, 0) != 0) kept += line + "\n";
    }
    folder.Write(relative, kept);
  }
  static std::string PlayerTemplate(int skins) {
    std::string materials;
    // The number of materials is what matters: one is needed for each skin, so 6 is complete and 5
    // is one short.
    for (int i = 0; i < skins; ++i) materials += std::string(i > 0 ? ", " : "") + R"({ "color": "#ffffff" })";
    return R"({ "name": "Player", "components": [ { "type": "PlayerSkin", "materials": [ )" + materials +
           " ] } ] }";
  }

  Testing::ScratchFolder folder{"data-check"};
};

// Starts a game on the prepared folder and returns what the check finds. The strings are returned
// by value and so outlive the host, which ends with this function.
std::vector<std::string> ProblemsOf(const DataCheckAssets& assets) {
  Testing::GameTestHost::Options options;
  options.assetRoot = assets.folder.Path();
  Testing::GameTestHost game(options);
  // EXPECT and not ASSERT, because ASSERT returns without a value and can not be used in a
  // function that returns one.
  EXPECT_TRUE(game.LoadGameData());
  return GameDataCheck::FindProblems();
}

TEST(GameDataCheckTests, TheShippedDataHasNoProblem) {
  Testing::GameTestHost game;
  ASSERT_TRUE(game.LoadGameData());
  EXPECT_EQ(GameDataCheck::FindProblems(), std::vector<std::string>{});
}

TEST(GameDataCheckTests, CompleteDataHasNoProblem) {
  DataCheckAssets assets;
  // The baseline for the cases below: since the untouched assets give no problem, whatever a case
  // reports comes from its own damage.
  EXPECT_EQ(ProblemsOf(assets), std::vector<std::string>{});
}

TEST(GameDataCheckTests, EachMissingItemIsOneSentenceNamingIt) {
  struct Case {
    const char* what;
    std::function<void(DataCheckAssets&)> breakIt;
    std::string problem;
  };
  // The ids are chosen at edges as well as in the middle, such as the last stats row 10099 and the
  // last level 9006. The level form has to match the six levels exactly, so both 5 and 7 entries
  // are wrong. Tutorial pages are counted from 1, which makes the empty second name page 2.
  const Case cases[] = {
      {"a level's stats", [](DataCheckAssets& a) { a.DropRow("PlayerInfo", 10042); },
       "Data check: the table 'PlayerInfo' has no row 10042 (the player's stats of a level)."},
      {"the last level's stats", [](DataCheckAssets& a) { a.DropRow("PlayerInfo", 10099); },
       "Data check: the table 'PlayerInfo' has no row 10099 (the player's stats of a level)."},
      {"the player", [](DataCheckAssets& a) { a.DropRow("Player", 1); },
       "Data check: the table 'Player' has no row 1 (the player of every game)."},
      {"a monster", [](DataCheckAssets& a) { a.DropRow("Monster", 10004); },
       "Data check: the table 'Monster' has no row 10004 (a monster the game spawns)."},
      {"the hit effect", [](DataCheckAssets& a) { a.DropRow("Effect", 24); },
       "Data check: the table 'Effect' has no row 24 (the hit effect)."},
      {"an item's entity row", [](DataCheckAssets& a) { a.DropRow("Entity", 13005); },
       "Data check: the table 'Entity' has no row 13005 (an entity the game shows)."},
      {"a monster's template", [](DataCheckAssets& a) { a.RemoveTemplate("Monster10004"); },
       "Data check: the template 'Assets/GameMain/Entities/Monster10004.template' of the entity row 10004 "
       "does not "
       "exist."},
      {"a level", [](DataCheckAssets& a) { a.DropRow("Level", 9006); },
       "Data check: the table 'Level' has no row 9006 (an entry of the level form and its skin)."},
      {"a level entry", [](DataCheckAssets& a) { a.WriteLevelForm(5); },
       "Data check: the level form layout 'Assets/GameMain/UI/UIForms/LevelForm.template' has 5 SkinItem "
       "entries; the "
       "levels 9001-9006 need 6."},
      {"an entry beyond the levels", [](DataCheckAssets& a) { a.WriteLevelForm(7); },
       "Data check: the level form layout 'Assets/GameMain/UI/UIForms/LevelForm.template' has 7 SkinItem "
       "entries; the "
       "levels 9001-9006 need 6."},
      {"a skin material",
       [](DataCheckAssets& a) { a.WriteTemplate("Player", DataCheckAssets::PlayerTemplate(5)); },
       "Data check: the player template 'Assets/GameMain/Entities/Player.template' has 5 skin materials "
       "(PlayerSkin "
       "\"materials\"), one per skin 9001-9006 is needed."},
      {"the tutorial pages", [](DataCheckAssets& a) { a.WriteHud("[]"); },
       "Data check: the HUD layout 'Assets/GameMain/UI/UIForms/GameForm.template' has no tutorial pages (a "
       "TutorialPages component with a list of \"pages\")."},
      {"a tutorial page's name", [](DataCheckAssets& a) { a.WriteHud(R"(["PageA", ""])"); },
       "Data check: the tutorial page 2 of the HUD layout 'Assets/GameMain/UI/UIForms/GameForm.template' is "
       "no "
       "sprite name."},
      {"a door picture",
       [](DataCheckAssets& a) {
         // Door0 still exists, so only the second picture may be named.
         a.WriteDoorScene({"GameMain/Textures/Door0", "GameMain/Textures/Door9"});
       },
       "Data check: the door picture 'GameMain/Textures/Door9' of the play scene "
       "'Assets/GameMain/Scenes/Main.scene' does not exist."},
      {"a material's picture",
       [](DataCheckAssets& a) {
         // The scene has no door at all, which is no problem by itself. MiniMapView has no file in
         // the scratch folder either, yet only the WaterWaves texture is expected in the report.
         a.folder.Write(
             "GameMain/Scenes/Main.scene",
             R"({ "name": "Main", "objects": [ { "name": "Water", "components": [ { "type": "MeshRenderer",
                           "mesh": "plane", "material": { "mainTexture": "GameMain/Textures/Scene/WaterWaves" } },
                           { "type": "MeshRenderer", "material": { "mainTexture": "MiniMapView" } } ] } ] })");
       },
       "Data check: the texture 'GameMain/Textures/Scene/WaterWaves' of the play scene "
       "'Assets/GameMain/Scenes/Main.scene' does not exist."},
      // The walk of the scene's objects recursed once per level and overflowed the stack.
      {"a play scene nested 50,000 objects deep",
       [](DataCheckAssets& a) {
         // The opening text is 31 characters and two levels deep, and each nested object adds 29
         // characters and two levels (its brace and its list). After 255 objects that is 2 + 510 =
         // 512 levels and 31 + 7395 = 7426 characters, so the next brace is refused at column
         // 7427.
         std::string scene = R"({ "name": "Main", "objects": [ )";
         for (int i = 0; i < 50000; ++i) scene += R"({ "name": "N", "children": [ )";
         for (int i = 0; i < 50000; ++i) scene += "] }";
         a.folder.Write("GameMain/Scenes/Main.scene", scene + " ] }");
       },
       "Data check: the play scene 'Assets/GameMain/Scenes/Main.scene' can not be read: JSON nested deeper "
       "than 512 "
       "levels at line 1, column 7427."},
      {"a HUD layout nested too deep",
       [](DataCheckAssets& a) {
         // Nothing but brackets, so bracket 513 is the first one too deep. The text is no layout
         // either, but the depth is what gets reported.
         a.folder.Write("GameMain/UI/UIForms/GameForm.template",
                        std::string(1000, '[') + std::string(1000, ']'));
       },
       "Data check: the HUD layout 'Assets/GameMain/UI/UIForms/GameForm.template' can not be read: JSON "
       "nested "
       "deeper than 512 levels at line 1, column 513."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataCheckAssets assets;
    c.breakIt(assets);
    // Comparing the whole list also catches follow-up reports: one fault has to give one sentence
    // and nothing more.
    EXPECT_EQ(ProblemsOf(assets), std::vector<std::string>{c.problem});
  }
}

TEST(GameDataCheckTests, RunLogsEveryProblemAsAnErrorAndTheGameGoesOn) {
  DataCheckAssets assets;
  assets.DropRow("Monster", 10003);
  assets.RemoveTemplate("Prey14006");
  Testing::GameTestHost::Options options;
  options.assetRoot = assets.folder.Path();
  Testing::GameTestHost game(options);
  ASSERT_TRUE(game.LoadGameData());
  // Installed after the data is loaded, so the error count covers the check alone.
  Framework::TestLogSink log;
  // The return value is the number of problems: one dropped row and one removed template make 2.
  EXPECT_EQ(GameDataCheck::Run(), 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Data check: the table 'Monster' has no row 10003 (a monster the game spawns)."));
  EXPECT_TRUE(log.ContainsText("Prey14006.template"));
  game.Step();
}

TEST(GameDataCheckTests, WithoutTheTablesEachMissingTableIsOneLine) {
  Testing::ScratchFolder empty("data-check-empty");
  Testing::GameTestHost::Options options;
  options.assetRoot = empty.Path();
  Testing::GameTestHost game(options);
  // LoadGameData is left out on purpose, so the check has to cope with tables that were never
  // loaded.
  const std::vector<std::string> problems = GameDataCheck::FindProblems();
  for (const char* table : {"PlayerInfo", "Player", "Monster", "Effect", "Entity", "Level"}) {
    // Other problems may be in the list, since the folder has no layouts or scene either. Counting
    // equal strings proves that each table is named exactly once and not again for every row that
    // would be looked up in it.
    EXPECT_EQ(std::count(problems.begin(), problems.end(),
                         "Data check: the table '" + std::string(table) + "' is not loaded."),
              1)
        << table;
  }
}

}  // namespace
}  // namespace Zavrin
