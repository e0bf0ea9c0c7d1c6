// Every row type against the cell layout of its table: a line laid out right parses, a line one
// cell short fails, a cell of the wrong kind fails naming the cell, unread and text cells take
// anything, and cells after the last one read are ignored.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/DataTable/DRBoss.h"
#include "game/DataTable/DRBossSkill.h"
#include "game/DataTable/DREffect.h"
#include "game/DataTable/DREntity.h"
#include "game/DataTable/DRLevel.h"
#include "game/DataTable/DRMonster.h"
#include "game/DataTable/DRMusic.h"
#include "game/DataTable/DRPlayer.h"
#include "game/DataTable/DRPlayerInfo.h"
#include "game/DataTable/DRScene.h"
#include "game/DataTable/DRSound.h"
#include "game/DataTable/DRUIForm.h"
#include "game/DataTable/DRUISound.h"

namespace Zavrin {
namespace {

// Holds copies of what a parsed row reported, so the outcome outlives the row and rows of
// different types can be judged through one type.
struct ParseResult {
  bool ok = false;
  int id = 0;
  std::string error;
};

// Turns a row type into a plain function: every instantiation has the same signature, so its
// address fits the parse pointer of a RowLayout. The row is new on each call, so no value or error
// can be left from an earlier line. The id and the error are read after a failed parse too; the
// tests judge the id just after a good one.
template <class T>
ParseResult ParseAs(std::string_view line) {
  T row;
  ParseResult result;
  result.ok = row.ParseDataRow(line, nullptr);
  result.id = row.Id();
  result.error = row.ParseError();
  return result;
}

// One letter per cell from cell 0: '-' not read, 'i' integer, 'e' enumeration number,
// 'f' real, 'b' boolean, 't' text.
struct RowLayout {
  const char* rowType;
  // The position of a letter is its cell number and the length is the number of cells a line
  // needs. The string therefore has to end at the last cell that is read: a trailing '-' would
  // make the tests demand a cell that the row can do without.
  std::string_view cells;
  ParseResult (*parse)(std::string_view line);
};

// GoogleTest finds this by argument lookup when it prints a parameter, so a failure shows the row
// type instead of the raw bytes of the struct.
void PrintTo(const RowLayout& layout, std::ostream* os) { *os << layout.rowType; }

const RowLayout Layouts[] = {
    {"DREntity", "-i-t", &ParseAs<DREntity>},
    {"DRMusic", "-i-t", &ParseAs<DRMusic>},
    {"DRScene", "-i-ti", &ParseAs<DRScene>},
    {"DRSound", "-i-tibfff", &ParseAs<DRSound>},
    {"DRUIForm", "-i-ttbb", &ParseAs<DRUIForm>},
    {"DRUISound", "-i-tif", &ParseAs<DRUISound>},
    {"DRLevel", "-i-fiiiiiiiiiiii", &ParseAs<DRLevel>},
    {"DRPlayer", "-i-ieffiiifffff", &ParseAs<DRPlayer>},
    {"DRMonster", "-itiefiiiififfffft", &ParseAs<DRMonster>},
    {"DREffect", "-i-f", &ParseAs<DREffect>},
    {"DRPlayerInfo", "-i-iiiii", &ParseAs<DRPlayerInfo>},
    {"DRBoss", "-itiefiiiififffffiitti", &ParseAs<DRBoss>},
    {"DRBossSkill", "-i-iieft", &ParseAs<DRBossSkill>},
};

// Index 1 gets its own integer, 42, because that cell is the id the tests compare. The other
// samples are deliberately untidy: a space before the 7, an exponent and a trailing space in the
// real (15), mixed case in the boolean, and non-ASCII text. A line that parses thus also shows
// that the row types accept these forms.
std::string GoodCell(char kind, std::size_t index) {
  switch (kind) {
    case 'i': return index == 1 ? "42" : " 7";
    case 'e': return "1";
    case 'f': return "1.5e1 ";
    case 'b': return "tRuE";
    case 't': return "鲨鱼 text";
    default: return "note";
  }
}

// Puts tabs between cells and none after the last, so n cells give n - 1 tabs. A single empty cell
// gives an empty line.
std::string Join(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += '\t';
    line += cells[i];
  }
  return line;
}

// For "-i-t" the cells are "", "42", "note" and the text sample, which Join turns into a line
// starting with a tab. The layout must not be empty, because cell 0 is cleared unconditionally.
std::vector<std::string> GoodCells(std::string_view layout) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < layout.size(); ++i) cells.push_back(GoodCell(layout[i], i));
  cells[0].clear();  // data lines begin with a tab
  return cells;
}

// Separates the kinds whose text must convert to a value from 't' and '-', where no content can
// fail the line.
bool IsConverted(char kind) { return kind == 'i' || kind == 'e' || kind == 'f' || kind == 'b'; }

class DataRowLayout : public ::testing::TestWithParam<RowLayout> {};

TEST_P(DataRowLayout, ALineLaidOutRightParsesAndExtraCellsAreIgnored) {
  const RowLayout& layout = GetParam();
  std::vector<std::string> cells = GoodCells(layout.cells);
  ParseResult result = layout.parse(Join(cells));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.id, 42);

  // One extra cell has text and the other is empty, so the line also ends in a tab.
  cells.push_back("not read");
  cells.push_back("");
  result = layout.parse(Join(cells));
  EXPECT_TRUE(result.ok) << result.error;
}

TEST_P(DataRowLayout, EveryCellUpToTheLastReadOneMustBePresent) {
  const RowLayout& layout = GetParam();
  const std::vector<std::string> cells = GoodCells(layout.cells);
  // Keeping count cells leaves cells 0 to count - 1, so the first absent one is cell number count.
  // With "-i-t" and count 2 the line is "\t42", and the error must name cell 2 although that cell
  // is never read.
  for (std::size_t count = 1; count < cells.size(); ++count) {
    const std::vector<std::string> shorter(cells.begin(), cells.begin() + static_cast<long>(count));
    const ParseResult result = layout.parse(Join(shorter));
    EXPECT_FALSE(result.ok) << count << " cells";
    EXPECT_NE(result.error.find("cell " + std::to_string(count) + " is missing"), std::string::npos)
        << result.error;
  }
}

TEST_P(DataRowLayout, ACellOfTheWrongKindFailsTheLineNamingTheCell) {
  const RowLayout& layout = GetParam();
  for (std::size_t i = 0; i < layout.cells.size(); ++i) {
    // None of these is an integer, a real or a boolean. "1x" and "0.5.5" begin with a valid
    // number, so a parser that stops at the first odd character would wrongly accept them.
    for (const char* bad : {"x", "", "1x", "0.5.5"}) {
      std::vector<std::string> cells = GoodCells(layout.cells);
      cells[i] = bad;
      const ParseResult result = layout.parse(Join(cells));
      if (IsConverted(layout.cells[i])) {
        EXPECT_FALSE(result.ok) << "cell " << i << " '" << bad << "'";
        // The space and quote after the number keep "cell 1" from matching an error about cell 11.
        // The other cells are good, so the error can concern no cell but this one.
        EXPECT_NE(result.error.find("cell " + std::to_string(i) + " '"), std::string::npos) << result.error;
      } else {
        EXPECT_TRUE(result.ok) << "cell " << i << " '" << bad << "': " << result.error;
      }
    }
  }
}

TEST_P(DataRowLayout, WholeNumberCellsRefuseFractionsAndBooleanCellsRefuseDigits) {
  const RowLayout& layout = GetParam();
  for (std::size_t i = 0; i < layout.cells.size(); ++i) {
    const char kind = layout.cells[i];
    // Reals are skipped because "1.5" is a good value for them.
    if (kind != 'i' && kind != 'e' && kind != 'b') continue;
    std::vector<std::string> cells = GoodCells(layout.cells);
    cells[i] = kind == 'b' ? "0" : "1.5";
    EXPECT_FALSE(layout.parse(Join(cells)).ok) << "cell " << i;
  }
}

// The generator names the test instances after the row type. GoogleTest requires such names to be
// unique and made of letters, digits and underscores, so a new entry in Layouts needs a rowType
// that fits.
INSTANTIATE_TEST_SUITE_P(EveryRowType, DataRowLayout, ::testing::ValuesIn(Layouts),
                         [](const auto& info) { return std::string(info.param.rowType); });

}  // namespace
}  // namespace Zavrin
