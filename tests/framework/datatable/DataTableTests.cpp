/*
 * Pins down how tab-separated text becomes a table of typed rows, and how bad text is refused. The
 * table tests go through a DataTableManager made afresh for each test: data lines end up in
 * DRTest's parser, and the parsed rows are found by their id. Failure cases compare the whole
 * error text, so a change of its wording breaks them. The later suites call the DataTableText
 * helpers directly, without a manager, to check line breaking, cell splitting and the reading of
 * numbers and bools.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/datatable/DataTableManager.h"
#include "framework/log/Log.h"

namespace Framework {
namespace {

enum class Camp { Unknown = 0, Player = 1, Enemy = 2 };

// cells: 0 unread, 1 Id, 2 Name, 3 Hp (int), 4 Speed (real), 5 Boss (bool), 6 Camp (enum)
class DRTest : public DataRowBase {
 public:
  int Id() const override { return m_Id; }
  bool ParseDataRow(std::string_view text, void* userData) override {
    m_UserData = userData;
    DataRowReader cells(text);
    // The reads follow the column order, as no call names its cell. Moving one Read, or dropping
    // Skip, would shift the later fields to the wrong column.
    cells.Skip().Read(m_Id).Read(Name).Read(Hp).Read(Speed).Read(Boss).Read(CampValue);
    return Finish(cells);
  }
  std::string Name;
  int Hp = 0;
  float Speed = 0.0f;
  bool Boss = false;
  Camp CampValue = Camp::Unknown;
  void* m_UserData = nullptr;

 private:
  int m_Id = 0;
};

class DataTableFixture : public ::testing::Test {
 protected:
  // The manager knows the row class by this string from here on. It is the table's full name, it
  // starts the error texts, and it is the key for creation by name.
  void SetUp() override { m_Tables.RegisterDataRowType<DRTest>("Zavrin.DRTest"); }
  DataTableManager m_Tables;
};

TEST_F(DataTableFixture, CommentsBlankLinesAndLineEndsAreSkippedAndRowsKeyedById) {
  // The rows stand in the order 30, 10, 20, so the ascending ids expected below can't come from
  // the file order. The line ends are mixed on purpose: CR LF, an empty line, and a CR and LF
  // written as two literals that join into one pair.
  const std::string text =
      "#\tTest table\r\n"
      "#\tId\t\tHp\r\n"
      "\t30\tShark\t300\t2.5\tTrue\t2\r\n"
      "\r\n"
      "\t10\tCrab\t100\t-1e1\tfalse\t1\r"  // a lone CR ends a line too
      "\n"
      "\t20\t\t200\t0\t FALSE \t9\n";
  // Only the address of marker counts: it goes in as user data and must come back unchanged in the
  // row.
  int marker = 0;
  // With an empty table name the full name is just the row type name. A name such as "Hard" would
  // be added after a dot.
  DataTable<DRTest>* table = m_Tables.CreateDataTable<DRTest>("", text, &marker);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->FullName(), "Zavrin.DRTest");
  EXPECT_EQ(table->Count(), 3u);
  std::vector<int> ids;
  for (const DRTest& row : table->GetAllDataRows()) ids.push_back(row.Id());
  EXPECT_EQ(ids, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(table->MinIdDataRow()->Id(), 10);
  EXPECT_EQ(table->MaxIdDataRow()->Id(), 30);
  const DRTest* shark = table->GetDataRow(30);
  ASSERT_NE(shark, nullptr);
  EXPECT_EQ(shark->Name, "Shark");
  EXPECT_EQ(shark->Hp, 300);
  EXPECT_FLOAT_EQ(shark->Speed, 2.5f);
  EXPECT_TRUE(shark->Boss);
  EXPECT_EQ(shark->CampValue, Camp::Enemy);
  EXPECT_EQ(shark->m_UserData, &marker);
  // The cell holds -1e1, so a real may be written with an exponent: -1 times 10 is -10.
  EXPECT_FLOAT_EQ(table->GetDataRow(10)->Speed, -10.0f);
  EXPECT_EQ(table->GetDataRow(20)->Name, "") << "an empty text cell is kept";
  // Camp ends at 2, yet the cell value 9 is stored as it is. Code that switches on a Camp read
  // from a table must expect values outside the enum.
  EXPECT_EQ(static_cast<int>(table->GetDataRow(20)->CampValue), 9) << "the caller maps undefined values";
  EXPECT_TRUE(table->HasDataRow(20));
  EXPECT_FALSE(table->HasDataRow(15));
  // 15 lies between the ids 10 and 20, so a search that settled for the nearest row would be
  // caught here.
  EXPECT_EQ(table->GetDataRow(15), nullptr);
  EXPECT_TRUE(m_Tables.HasDataTable<DRTest>());
  EXPECT_EQ(m_Tables.GetDataTable<DRTest>(), table);
  // The lookup by name reaches the same table without knowing its row type, and must yield the
  // same row object, not a copy.
  EXPECT_EQ(m_Tables.GetDataTable("Zavrin.DRTest")->GetDataRowBase(30), shark);
}

TEST_F(DataTableFixture, OneRowIsBothSmallestAndLargest) {
  // The text has no line end, so this also shows that an unfinished last line is read as a row.
  DataTable<DRTest>* table = m_Tables.CreateDataTable<DRTest>("", "\t7\tx\t1\t1\tTrue\t0");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->MinIdDataRow(), table->MaxIdDataRow());
  EXPECT_EQ(table->MinIdDataRow()->Id(), 7);
}

// One refused text with the exact error it must give. The name becomes the suffix of the test
// name, so it has to be unique and free of spaces.
struct BadTableCase {
  const char* name;
  std::string text;
  std::string message;
};

// DataTableFixture already derives from Test, so only the parameter interface is added. SetUp
// still registers the row type before each case.
class BadTable : public DataTableFixture, public ::testing::WithParamInterface<BadTableCase> {};

TEST_P(BadTable, FailsAsAWholeNamingTableAndLine) {
  std::string error;
  // Passing an error string makes the message land there, where it can be compared.
  EXPECT_EQ(m_Tables.CreateDataTable<DRTest>("", GetParam().text, nullptr, &error), nullptr);
  EXPECT_EQ(error, GetParam().message);
  // In BadNumber and DuplicateId good rows come before the bad one. They must go too, or a
  // half-filled table would stay registered.
  EXPECT_FALSE(m_Tables.HasDataTable<DRTest>()) << "nothing of a failed table stays";
  EXPECT_EQ(m_Tables.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTable,
    ::testing::Values(
        BadTableCase{"BadNumber", "#h\n\t1\ta\t1\t1\tTrue\t0\n\t2\tb\tlots\t1\tTrue\t0\n",
                     "Can not parse data table 'Zavrin.DRTest' at '\t2\tb\tlots\t1\tTrue\t0' with exception "
                     "'line 3: cell 3 'lots' is not an integer'."},
        BadTableCase{"TooFewCells", "\t1\ta\t1",
                     "Can not parse data table 'Zavrin.DRTest' at '\t1\ta\t1' with exception "
                     "'line 1: cell 4 is missing (the line has 4 cells)'."},
        BadTableCase{"EmptyNumberCell", "\t1\ta\t\t1\tTrue\t0",
                     "Can not parse data table 'Zavrin.DRTest' at '\t1\ta\t\t1\tTrue\t0' with exception "
                     "'line 1: cell 3 '' is not an integer'."},
        BadTableCase{"BadBool", "\t1\ta\t1\t1\tyes\t0",
                     "Can not parse data table 'Zavrin.DRTest' at '\t1\ta\t1\t1\tyes\t0' with exception "
                     "'line 1: cell 5 'yes' is not 'True' or 'False''."},
        BadTableCase{"SpaceHashIsData", " #\tcomment\n",
                     "Can not parse data table 'Zavrin.DRTest' at ' #\tcomment' with exception "
                     "'line 1: cell 1 'comment' is not an integer'."},
        BadTableCase{"MissingLeadingTab", "1\ta\t1\t1\tTrue\t0",
                     "Can not parse data table 'Zavrin.DRTest' at '1\ta\t1\t1\tTrue\t0' with exception "
                     "'line 1: cell 1 'a' is not an integer'."},
        BadTableCase{"DuplicateId", "\t5\ta\t1\t1\tTrue\t0\n\t6\tb\t1\t1\tTrue\t0\n\t5\tc\t1\t1\tTrue\t0\n",
                     "Already exist '5' in data table 'Zavrin.DRTest'."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataTableFixture, CreationByNameChecksRowTypeAndExistingTables) {
  const std::string row = "\t1\ta\t1\t1\tTrue\t0";
  std::string error;
  EXPECT_EQ(m_Tables.CreateDataTable("Zavrin.DRNope", "", row, nullptr, &error), nullptr);
  EXPECT_EQ(error, "Can not get data row type with class name 'Zavrin.DRNope'.");

  // One table is made by type name and one by row class with a name. Both use the same row type,
  // and the differing names keep them apart.
  ASSERT_NE(m_Tables.CreateDataTable("Zavrin.DRTest", "", row), nullptr);
  ASSERT_NE(m_Tables.CreateDataTable<DRTest>("Hard", row), nullptr);
  EXPECT_TRUE(m_Tables.HasDataTable("Zavrin.DRTest.Hard"));
  EXPECT_TRUE(m_Tables.HasDataTable<DRTest>("Hard"));
  EXPECT_EQ(m_Tables.Count(), 2u);
  {
    // The sink lives in a block of its own, around the one call that is expected to log.
    TestLogSink log;  // without an error string the failure is logged
    EXPECT_EQ(m_Tables.CreateDataTable<DRTest>("Hard", row), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Already exist data table 'Zavrin.DRTest.Hard'."));
  }
  EXPECT_TRUE(m_Tables.DestroyDataTable<DRTest>("Hard"));
  // The return value tells whether there was a table to destroy, so the second call gives false
  // and is no failure.
  EXPECT_FALSE(m_Tables.DestroyDataTable<DRTest>("Hard"));
  EXPECT_FALSE(m_Tables.HasDataTable<DRTest>("Hard"));
  EXPECT_EQ(m_Tables.GetDataTable<DRTest>("Hard"), nullptr);
}

struct LinesCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

class Lines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(Lines, BreakAtCrLfOrCrLfPair) {
  std::vector<std::string> lines;
  DataTableText::ForEachLine(GetParam().text, [&](std::string_view line, int) {
    // The callback gets a view, so the line is copied into a string that can outlive the walk.
    lines.emplace_back(line);
    return true;
  });
  EXPECT_EQ(lines, GetParam().lines);
}

// A break ends a line and does not open a new one: "a\n" is one line, "\n" is one empty line, and
// empty text has none. Only CR followed by LF counts as a pair, so "a\n\rb" has two breaks with an
// empty line between them.
INSTANTIATE_TEST_SUITE_P(Cases, Lines,
                         ::testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"NoBreak", "a", {"a"}},
                                           LinesCase{"TrailingLf", "a\n", {"a"}},
                                           LinesCase{"CrLfIsOneBreak", "a\r\nb\r\n", {"a", "b"}},
                                           LinesCase{"LoneCr", "a\rb", {"a", "b"}},
                                           LinesCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                                           LinesCase{"BlankBetween", "a\n\nb", {"a", "", "b"}},
                                           LinesCase{"OnlyBreak", "\n", {""}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataTableText, SplitCellsKeepsEmptyCellsAndCountsBeyondTheBuffer) {
  std::string_view cells[3];
  // Four cells are counted though the buffer holds three: "b" is counted but not stored. A caller
  // must compare the result with its buffer size before using it as an index limit.
  EXPECT_EQ(DataTableText::SplitCells("\ta\t\tb", cells), 4u);
  EXPECT_EQ(cells[0], "");
  EXPECT_EQ(cells[1], "a");
  EXPECT_EQ(cells[2], "");
  // An empty line still has one cell, the empty one.
  EXPECT_EQ(DataTableText::SplitCells("", cells), 1u);
  EXPECT_EQ(DataTableText::CountCells("\ta\t\tb"), 4u);
}

// What one cell text must give as an integer and as a real. A value counts only where its flag is
// true.
struct CellCase {
  std::string text;
  bool intOk;
  int intValue;
  bool floatOk;
  float floatValue;
};

class Cells : public ::testing::TestWithParam<CellCase> {};

TEST_P(Cells, NumbersParseStrictlyWithSpaceAround) {
  const CellCase& c = GetParam();
  // The start value is one that no case expects, so a failed ParseInt that still wrote to its
  // output would show. For ParseFloat the output is compared only after success.
  int i = -777;
  float f = -777.0f;
  EXPECT_EQ(DataTableText::ParseInt(c.text, i), c.intOk) << "'" << c.text << "'";
  EXPECT_EQ(i, c.intOk ? c.intValue : -777) << "'" << c.text << "'";
  EXPECT_EQ(DataTableText::ParseFloat(c.text, f), c.floatOk) << "'" << c.text << "'";
  if (c.floatOk) {
    EXPECT_FLOAT_EQ(f, c.floatValue) << "'" << c.text << "'";
  }
}

// Whatever parses as an integer parses as a real too, but not the reverse: "1.5" and "2E3" are
// refused as integers. 99999999999 is above 2147483647, the largest 32-bit int, and must fail
// rather than wrap, while a float can hold it roughly. A decimal comma, trailing letters, a double
// sign, "nan" and "inf" fail for both.
INSTANTIATE_TEST_SUITE_P(
    Table, Cells,
    ::testing::Values(CellCase{"42", true, 42, true, 42.0f}, CellCase{" -7 ", true, -7, true, -7.0f},
                      CellCase{"+3", true, 3, true, 3.0f}, CellCase{"1.5", false, 0, true, 1.5f},
                      CellCase{"2E3", false, 0, true, 2000.0f}, CellCase{".5", false, 0, true, 0.5f},
                      CellCase{"", false, 0, false, 0.0f}, CellCase{"  ", false, 0, false, 0.0f},
                      CellCase{"12abc", false, 0, false, 0.0f}, CellCase{"1,5", false, 0, false, 0.0f},
                      CellCase{"+-1", false, 0, false, 0.0f},
                      CellCase{"99999999999", false, 0, true, 99999999999.0f},
                      CellCase{"nan", false, 0, false, 0.0f}, CellCase{"inf", false, 0, false, 0.0f}));

TEST(DataTableText, BoolsAreTrueOrFalseInAnyCase) {
  bool b = false;
  EXPECT_TRUE(DataTableText::ParseBool(" tRuE ", b) && b);
  // b is still true from the line before, so this passes only if "False" really overwrites it.
  EXPECT_TRUE(DataTableText::ParseBool("False", b) && !b);
  for (const char* bad : {"1", "0", "yes", "", "truex"})
    EXPECT_FALSE(DataTableText::ParseBool(bad, b)) << bad;
}

}  // namespace
}  // namespace Framework
