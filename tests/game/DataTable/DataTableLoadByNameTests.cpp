// Loading a game table by its name (DataTableExtension::LoadDataTable) and fetching rows
// (DataTableUtility::GetData), on a game host whose assets are a scratch folder.

#include <gtest/gtest.h>

#include <string>

#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/resource/ScratchAssets.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DRLevel.h"
#include "game/DataTable/DRScene.h"
#include "game/DataTable/DataTableExtension.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Zavrin {
namespace {

using Outcomes = Framework::Testing::LoadOutcomeRecorder<Framework::LoadDataTableSuccessEventArgs,
                                                         Framework::LoadDataTableFailureEventArgs>;

// The first line is a comment and the ids skip 2, which gives the tests a row that is absent from
// a loaded table.
constexpr std::string_view SceneText = "#\tScene\n\t1\t\tMenu\t1\n\t3\t\tMain\t2\n";
// Sixteen cells, 0 to 15, as DRLevel needs: the empty cell before the tab, the id 9001, an empty
// note, the real 600 and twelve integers.
constexpr std::string_view LevelLine = "\t9001\t\t600\t0\t0\t3\t2\t1\t0\t0\t0\t0\t0\t0\t6\n";

class DataTableLoadByName : public ::testing::Test {
 protected:
  DataTableLoadByName() : game(Options(folder)) {}

  // Writes the table files as a side effect of building the options, so they are on disk before
  // the host is constructed from the result.
  static Testing::GameTestHost::Options Options(const ::Testing::ScratchFolder& folder) {
    folder.Write("GameMain/DataTables/Scene.txt", SceneText);
    folder.Write("GameMain/DataTables/Level_Hard.txt", LevelLine);
    // Four cells, of which cell 3 should be a real: this is the table that must fail to parse.
    folder.Write("GameMain/DataTables/Level.txt", "\t9001\t\tbroken\n");
    Testing::GameTestHost::Options options;
    options.assetRoot = folder.Path();
    return options;
  }

  ::Testing::ScratchFolder folder{"zavrin-tables"};
  // Has to stay below folder. Members are constructed in declaration order, and the constructor
  // passes folder to Options to build this one; on destruction the host goes first, while its
  // asset folder still exists.
  Testing::GameTestHost game;
  Framework::TestLogSink log;
  // Just its address matters: it is passed as user data and must come back unchanged in the
  // outcome.
  int marker = 0;
};

TEST_F(DataTableLoadByName, NamesThatCanNotNameATableAreRefusedWithAWarning) {
  struct Case {
    const char* name;
    const char* warning;
  };
  // The first three have no name or more than one underscore, so they are refused before a row
  // type is looked up. "_Hard" has a single underscore but nothing before it, which leaves the
  // bare prefix 'Zavrin.DR'. "scene" shows that the lookup is case-sensitive.
  const Case cases[] = {
      {"", "Data table name is invalid."},
      {"Level_Hard_Extra", "Data table name is invalid."},
      {"__", "Data table name is invalid."},
      {"Dragon", "Can not get data row type with class name 'Zavrin.DRDragon'."},
      {"_Hard", "Can not get data row type with class name 'Zavrin.DR'."},
      {"scene", "Can not get data row type with class name 'Zavrin.DRscene'."},
  };
  Outcomes outcomes(GameEntry::Event());
  for (const Case& c : cases) {
    // Three cases expect the same text, so a warning left from the case before would satisfy the
    // next one.
    log.Clear();
    DataTableExtension::LoadDataTable(GameEntry::DataTable(), c.name, &marker);
    EXPECT_TRUE(log.Contains(Framework::LogLevel::Warning, c.warning)) << c.name;
  }
  // Gives a load that was started by mistake time to report; without these frames the empty list
  // would prove nothing.
  game.Step(3);
  EXPECT_TRUE(outcomes.outcomes.empty());
  EXPECT_EQ(GameEntry::DataTable().Count(), 0u);
}

TEST_F(DataTableLoadByName, ATableIsReadFromItsFileAndAnnouncedWithTheUserData) {
  // Created before the load is requested, so that no outcome can arrive unrecorded.
  Outcomes outcomes(GameEntry::Event());
  DataTableExtension::LoadDataTable(GameEntry::DataTable(), "Scene", &marker);
  game.Step(3);
  ASSERT_EQ(outcomes.outcomes.size(), 1u);
  EXPECT_TRUE(outcomes.outcomes[0].ok) << outcomes.outcomes[0].errorMessage;
  // The file was written under GameMain in the scratch folder, so the asset root stands in for the
  // leading "Assets" of the reported name.
  EXPECT_EQ(outcomes.outcomes[0].assetName, "Assets/GameMain/DataTables/Scene.txt");
  EXPECT_EQ(outcomes.outcomes[0].userData, &marker);

  ASSERT_NE(DataTableUtility::GetData<DRScene>(3), nullptr);
  EXPECT_EQ(DataTableUtility::GetData<DRScene>(3)->AssetName(), "Main");
  // Id 2 lies between the loaded ids 1 and 3: a gap gives null, not a neighbouring row.
  EXPECT_EQ(DataTableUtility::GetData<DRScene>(2), nullptr);
}

TEST_F(DataTableLoadByName, ANameWithOneUnderscoreIsASecondTableOfTheSameRows) {
  Outcomes outcomes(GameEntry::Event());
  DataTableExtension::LoadDataTable(GameEntry::DataTable(), "Level_Hard", &marker);
  game.Step(3);
  ASSERT_EQ(outcomes.outcomes.size(), 1u);
  EXPECT_TRUE(outcomes.outcomes[0].ok) << outcomes.outcomes[0].errorMessage;
  EXPECT_EQ(outcomes.outcomes[0].assetName, "Assets/GameMain/DataTables/Level_Hard.txt");
  // "Level_Hard" is cut at the underscore: "Level" selects the row type Zavrin.DRLevel and "Hard"
  // becomes the table's own name, joined to it with a dot.
  EXPECT_TRUE(GameEntry::DataTable().HasDataTable("Zavrin.DRLevel.Hard"));
  // The table without an own name is another one, not loaded.
  EXPECT_EQ(DataTableUtility::GetData<DRLevel>(9001), nullptr);
}

TEST_F(DataTableLoadByName, ABrokenOrMissingFileArrivesAsAFailureAndRegistersNothing) {
  Outcomes outcomes(GameEntry::Event());
  DataTableExtension::LoadDataTable(GameEntry::DataTable(), "Level", &marker);
  // No Monster file was written to the scratch folder, so this load fails on reading, while the
  // one above fails on parsing.
  DataTableExtension::LoadDataTable(GameEntry::DataTable(), "Monster", &marker);
  game.Step(3);
  ASSERT_EQ(outcomes.outcomes.size(), 2u);
  for (const auto& outcome : outcomes.outcomes) {
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.userData, &marker);
  }
  // Finds an outcome by its asset name, so the test does not depend on which of the two failures
  // arrives first. The fallback text matches neither expected message, so a lost outcome shows up
  // as such.
  const auto failureOf = [&](std::string_view asset) -> std::string {
    for (const auto& outcome : outcomes.outcomes) {
      if (outcome.assetName == asset) return outcome.errorMessage;
    }
    return "<no outcome>";
  };
  // Counting from the empty cell before the tab, 9001 is cell 1, the empty note is cell 2 and
  // 'broken' is cell 3. The line also lacks the cells after it, yet the bad cell is what gets
  // reported.
  EXPECT_EQ(failureOf("Assets/GameMain/DataTables/Level.txt"),
            "Can not parse data table 'Zavrin.DRLevel' at '\t9001\t\tbroken' with exception "
            "'line 1: cell 3 'broken' is not a number'.");
  EXPECT_NE(failureOf("Assets/GameMain/DataTables/Monster.txt")
                .find("Load data table failure, asset name 'Assets/GameMain/DataTables/Monster.txt'"),
            std::string::npos);
  EXPECT_EQ(GameEntry::DataTable().Count(), 0u);
  EXPECT_EQ(DataTableUtility::GetData<DRLevel>(9001), nullptr);
}

}  // namespace
}  // namespace Zavrin
