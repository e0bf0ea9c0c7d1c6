// The game's row types inside real tables: line breaks, comment lines, the leading tab, repeated
// ids, and the cell splitting the row parsers rely on.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/datatable/DataTableManager.h"
#include "game/DataTable/DRMonster.h"
#include "game/DataTable/DRPlayerInfo.h"
#include "game/DataTable/DRScene.h"
#include "game/DataTable/DataTableExtension.h"
#include "game/DataTable/DataTableRegistration.h"

namespace Zavrin {
namespace {

// Works on a bare table manager without a game host. The row types are registered in the
// constructor, before a test creates its first table.
class GameDataTable : public ::testing::Test {
 protected:
  GameDataTable() { RegisterDataRowTypes(tables); }

  // Builds the unnamed table of T from text and returns null on failure, with the reason in error.
  // The table from an earlier call for the same T is destroyed first, so pointers to it or its
  // rows must not be used afterwards. Clearing error keeps an old message from passing for the new
  // result.
  template <class T>
  const Framework::DataTable<T>* Create(std::string_view text) {
    error.clear();
    tables.DestroyDataTable<T>();
    return tables.CreateDataTable<T>("", text, nullptr, &error);
  }

  Framework::DataTableManager tables;
  std::string error;
};

// Joins id and asset name, so row 1 with "Menu" becomes "1Menu" and one comparison checks ids,
// names and row order together.
std::vector<std::string> SceneNames(const Framework::DataTable<DRScene>& table) {
  std::vector<std::string> names;
  for (const DRScene& row : table.GetAllDataRows())
    names.push_back(std::to_string(row.Id()) + row.AssetName());
  return names;
}

TEST_F(GameDataTable, EveryKindOfLineBreakGivesTheSameRows) {
  const std::vector<std::string> expected{"1Menu", "2Load", "3Main"};
  // In turn: line feeds, carriage return with line feed, lone carriage returns with no break after
  // the last row, and a mixture with blank lines. Blank lines must not become rows, and the last
  // row must not need a closing break.
  for (const char* text : {
           "#\tScene\n\t1\t\tMenu\t1\n\t2\t\tLoad\t0\n\t3\t\tMain\t2\n",
           "#\tScene\r\n\t1\t\tMenu\t1\r\n\t2\t\tLoad\t0\r\n\t3\t\tMain\t2\r\n",
           "#\tScene\r\t1\t\tMenu\t1\r\t2\t\tLoad\t0\r\t3\t\tMain\t2",
           "\n\n\t1\t\tMenu\t1\n\n\r\n\t2\t\tLoad\t0\r\r\t3\t\tMain\t2\n\n",
       }) {
    const auto* table = Create<DRScene>(text);
    ASSERT_NE(table, nullptr) << error;
    EXPECT_EQ(SceneNames(*table), expected);
  }
}

TEST_F(GameDataTable, OnlyAHashInTheFirstColumnMakesACommentLine) {
  EXPECT_NE(Create<DRScene>("#\tId\n#anything\t\tat all\n\t1\t\tMenu\t1\n"), nullptr) << error;

  // The space before the hash makes the second line data: " #" falls into cell 0, which is not
  // read, and "comment?" is taken for the id.
  EXPECT_EQ(Create<DRScene>("\t1\t\tMenu\t1\n #\tcomment?\n"), nullptr);
  EXPECT_EQ(error,
            "Can not parse data table 'Zavrin.DRScene' at ' #\tcomment?' with exception "
            "'line 2: cell 1 'comment?' is not an integer'.");
  // The first line was good, but a later bad line must keep the whole table from being registered.
  EXPECT_FALSE(tables.HasDataTable<DRScene>());

  // A hash inside cell 1 is ordinary content, and "#1" is not an integer.
  EXPECT_EQ(Create<DRScene>("\t#1\t\tMenu\t1\n"), nullptr);
}

TEST_F(GameDataTable, ALineWithoutItsLeadingTabReadsEveryCellOneToTheLeft) {
  // The note becomes the id: the line fails.
  EXPECT_EQ(Create<DRScene>("1\t菜单\tMenu\t1\n"), nullptr);
  EXPECT_NE(error.find("cell 1 '菜单' is not an integer"), std::string::npos) << error;

  // Without a note, the asset name is read as the music id: it fails too.
  EXPECT_EQ(Create<DRScene>("1\t3\tMain\t2\n"), nullptr);
  // Here the shifted cell 1 is "3", which is a valid id, so the mistake shows in the number of
  // cells: they run from 0 to 3 and cell 4 is missing.
  EXPECT_NE(error.find("cell 4 is missing"), std::string::npos) << error;
}

TEST_F(GameDataTable, AnEmptyNumberCellFailsTheLineAnEmptyTextCellDoesNot) {
  // Cells 2 and 3, the note and the asset name, are both empty here, while cell 4 holds the 0.
  const auto* table = Create<DRScene>("\t1\t\t\t0\n");
  ASSERT_NE(table, nullptr) << error;
  EXPECT_EQ(table->GetDataRow(1)->AssetName(), "");

  // The tab at the end makes cell 4 present but empty, so the error quotes an empty value instead
  // of calling the cell missing.
  EXPECT_EQ(Create<DRScene>("\t1\t\tMenu\t\n"), nullptr);
  EXPECT_NE(error.find("cell 4 '' is not an integer"), std::string::npos) << error;
}

// Eighteen cells, 0 to 17, with the text that Name() returns in cell 2. The closing line break
// lets the tests join these lines by plain concatenation.
constexpr std::string_view Monster10001 =
    "\t10001\t鲨鱼\t10003\t2\t4.5\t20\t5\t100\t40\t1.5\t40\t4\t12\t2.5\t1.5\t14\tHead10003\n";
constexpr std::string_view Monster10002 =
    "\t10002\t章鱼\t10004\t2\t2.6\t15\t10\t120\t40\t0.5\t40\t5\t8\t3\t1.5\t10\tHead10004\n";

TEST_F(GameDataTable, ARepeatedIdFailsTheWholeTableAndLeavesNothingRegistered) {
  // Repeated later in the file, and repeated on the very next line of a table in id order.
  for (const std::string& text :
       {std::string(Monster10001) + std::string(Monster10002) + std::string(Monster10001),
        std::string(Monster10001) + std::string(Monster10001) + std::string(Monster10002)}) {
    EXPECT_EQ(Create<DRMonster>(text), nullptr);
    EXPECT_EQ(error, "Already exist '10001' in data table 'Zavrin.DRMonster'.");
    EXPECT_FALSE(tables.HasDataTable<DRMonster>());
    // The rows read before the repeated id must not survive as a partial table.
    EXPECT_EQ(tables.Count(), 0u);
  }
}

TEST_F(GameDataTable, AMonsterLineNeedsItsHeadNameCell) {
  std::string line(Monster10001);
  EXPECT_NE(Create<DRMonster>(line), nullptr) << error;
  // Cuts from the last tab on, which removes the head name together with the line break and leaves
  // cells 0 to 16.
  line = line.substr(0, line.rfind('\t'));  // 17 cells: no HeadName
  EXPECT_EQ(Create<DRMonster>(line), nullptr);
  EXPECT_NE(error.find("cell 17 is missing"), std::string::npos) << error;
}

TEST_F(GameDataTable, ATableKeepsItsSmallestAndLargestRows) {
  const auto* one = Create<DRMonster>(Monster10002);
  ASSERT_NE(one, nullptr) << error;
  EXPECT_EQ(one->MinIdDataRow(), one->GetDataRow(10002));
  EXPECT_EQ(one->MaxIdDataRow(), one->GetDataRow(10002));

  // The larger id comes first in the text, so taking the first and last lines as smallest and
  // largest would fail here.
  const auto* two = Create<DRMonster>(std::string(Monster10002) + std::string(Monster10001));
  ASSERT_NE(two, nullptr) << error;
  EXPECT_EQ(two->Count(), 2u);
  EXPECT_EQ(two->MinIdDataRow()->Name(), "鲨鱼");
  EXPECT_EQ(two->MaxIdDataRow()->Name(), "章鱼");
  // 10003 does occur in the text, in cell 3 of the first monster, but it is not a row id.
  EXPECT_EQ(two->GetDataRow(10003), nullptr);
}

TEST_F(GameDataTable, EveryGameTableNameHasItsRowType) {
  // The load by name builds the same prefixed class name, so a name listed without a registered
  // row type would fail at load time.
  for (std::string_view name : GameDataTableNames) {
    EXPECT_TRUE(
        tables.HasDataRowType(std::string(DataTableExtension::DataRowClassPrefixName) + std::string(name)))
        << name;
  }
}

// A line with n tabs gives n + 1 cells, so the empty line is one empty cell and three tabs are
// four. The carriage return in the last case stays inside its cell: breaking text into lines is
// not this function's work.
TEST(SplitDataRow, CutsAtEveryTabKeepingEmptyCellsAndTrimmingNothing) {
  struct Case {
    std::string_view line;
    std::vector<std::string_view> cells;
  };
  const Case cases[] = {
      {"", {""}},
      {"\t", {"", ""}},
      {"\t1\t\tMenu\t1", {"", "1", "", "Menu", "1"}},
      {" a \t b\t", {" a ", " b", ""}},
      {"no tab", {"no tab"}},
      {"\t\t\t", {"", "", "", ""}},
      {"x\ry\t#", {"x\ry", "#"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DataTableExtension::SplitDataRow(c.line), c.cells) << c.line;
}

}  // namespace
}  // namespace Zavrin
