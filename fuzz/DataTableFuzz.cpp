// libFuzzer target: data-table text (tab-separated rows, comment and blank lines, any line
// break) through the line and cell splitting, the cell readers and DataTableManager's table
// creation, with a wide row type that reads every kind of cell and a narrow one that reads an
// id and a text.
//
// What must hold for any input: no crash, no sanitizer report; the lines and cells put back
// together give the text again; a table is made only of every data line (all or nothing: a
// failed parse leaves no table and the name free); rows come out in strictly increasing id
// order, each found by its id; and a table written back out as text parses to the same rows.

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/DataTableText.h"

namespace {

using namespace Framework;

enum class Camp { Unknown = 0, Player = 1, Enemy = 2 };

int g_Marker = 0;  // the user data every row must see

// cells: 0 unread, 1 Id, 2 Hp, 3 Speed, 4 Boss, 5 Name, 6 Weight, 7 Camp
class DRFuzzWide : public DataRowBase {
 public:
  int Id() const override { return m_Id; }
  bool ParseDataRow(std::string_view text, void* userData) override {
    userDataSeen = userData;
    DataRowReader cells(text);
    cells.Skip().Read(m_Id).Read(hp).Read(speed).Read(boss).Read(name).Read(weight).Read(camp);
    return Finish(cells);
  }

  int hp = 0;
  float speed = 0.0f;
  bool boss = false;
  std::string name;
  double weight = 0.0;
  Camp camp = Camp::Unknown;
  void* userDataSeen = nullptr;

 private:
  int m_Id = 0;
};

// cells: 0 unread, 1 Id, 2 Name; whatever follows is not read.
class DRFuzzNarrow : public DataRowBase {
 public:
  int Id() const override { return m_Id; }
  bool ParseDataRow(std::string_view text, void*) override {
    DataRowReader cells(text);
    cells.Skip().Read(m_Id).Read(name);
    return Finish(cells);
  }

  std::string name;

 private:
  int m_Id = 0;
};

using Fuzz::Require;

template <class T>
std::string Shortest(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  Require(result.ec == std::errc{}, "a number does not print");
  return std::string(buffer, result.ptr);
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Counts the line breaks ("\r\n" is one) on its own, then holds ForEachLine and SplitCells to
// it: the lines hold no break, the cells no tab, and their lengths add up to the text's.
// Returns the number of data lines.
std::size_t CheckLinesAndCells(std::string_view text) {
  std::size_t breaks = 0;
  std::size_t breakBytes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsBreak(text[i])) continue;
    ++breaks;
    ++breakBytes;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++breakBytes;
      ++i;
    }
  }
  const bool endsWithBreak = !text.empty() && IsBreak(text.back());
  const std::size_t expectedLines = breaks + (!text.empty() && !endsWithBreak ? 1 : 0);

  std::size_t lines = 0;
  std::size_t lineBytes = 0;
  std::size_t dataLines = 0;
  int lastNumber = 0;
  const char* lastEnd = text.data();
  DataTableText::ForEachLine(text, [&](std::string_view line, int lineNumber) {
    Require(lineNumber == lastNumber + 1, "line numbers skip");
    lastNumber = lineNumber;
    Require(line.data() >= lastEnd && line.data() + line.size() <= text.data() + text.size(),
            "a line out of order or outside the text");
    lastEnd = line.data() + line.size();
    Require(line.find_first_of("\r\n") == std::string_view::npos, "a line holds a break");
    ++lines;
    lineBytes += line.size();

    std::string_view cells[8];
    const std::size_t count = DataTableText::SplitCells(line, cells);
    Require(count == DataTableText::CountCells(line), "SplitCells and CountCells disagree");
    if (count <= std::size(cells)) {
      std::size_t cellBytes = count - 1;  // the tabs
      for (std::size_t c = 0; c < count; ++c) {
        Require(cells[c].find('\t') == std::string_view::npos, "a cell holds a tab");
        cellBytes += cells[c].size();
      }
      Require(cellBytes == line.size(), "the cells do not add up to the line");
    }
    if (DataTableText::IsDataLine(line)) ++dataLines;
    return true;
  });
  Require(lines == expectedLines, "ForEachLine gives another number of lines");
  Require(lineBytes + breakBytes == text.size(), "the lines and breaks do not add up to the text");
  return dataLines;
}

// Every row once, in strictly increasing id order, each found by its own id.
template <class T>
void CheckRows(const DataTable<T>& table, std::size_t dataLines) {
  Require(table.Count() == dataLines, "a table without every data line");
  const auto rows = table.GetAllDataRows();
  Require(rows.size() == table.Count(), "the rows and the count disagree");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Require(i == 0 || rows[i - 1].Id() < rows[i].Id(), "rows out of id order");
    Require(table.GetDataRow(rows[i].Id()) == &rows[i], "a row not found by its id");
    Require(table.HasDataRow(rows[i].Id()), "HasDataRow misses a row");
  }
  if (rows.empty()) {
    Require(table.MinIdDataRow() == nullptr && table.MaxIdDataRow() == nullptr, "an empty table has ends");
  } else {
    Require(table.MinIdDataRow() == &rows.front() && table.MaxIdDataRow() == &rows.back(),
            "the smallest or largest row is another");
  }
}

std::string WriteBack(const DataTable<DRFuzzWide>& table) {
  std::string text = "#\tId\tHp\tSpeed\tBoss\tName\tWeight\tCamp\n";
  for (const DRFuzzWide& row : table.GetAllDataRows()) {
    text += "\t" + std::to_string(row.Id()) + "\t" + std::to_string(row.hp) + "\t" + Shortest(row.speed) +
            "\t" + (row.boss ? "True" : "False") + "\t" + row.name + "\t" + Shortest(row.weight) + "\t" +
            std::to_string(static_cast<int>(row.camp)) + "\r\n";
  }
  return text;
}

bool SameRow(const DRFuzzWide& a, const DRFuzzWide& b) {
  return a.Id() == b.Id() && a.hp == b.hp &&
         std::bit_cast<std::uint32_t>(a.speed) == std::bit_cast<std::uint32_t>(b.speed) && a.boss == b.boss &&
         a.name == b.name &&
         std::bit_cast<std::uint64_t>(a.weight) == std::bit_cast<std::uint64_t>(b.weight) && a.camp == b.camp;
}

// A failed creation must leave nothing: no table under the name, and the name still free.
template <class T>
void CheckNothingLeft(DataTableManager& tables, const std::string& error, std::string_view goodRow) {
  Require(!error.empty(), "a failed table without a message");
  Require(!tables.HasDataTable<T>() && tables.GetDataTable<T>() == nullptr, "a failed table was kept");
  Require(tables.CreateDataTable<T>("", goodRow) != nullptr, "a failed table still holds its name");
  Require(tables.DestroyDataTable<T>(), "a table made could not be destroyed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SilenceLog();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t dataLines = CheckLinesAndCells(text);

  DataTableManager tables;
  tables.RegisterDataRowType<DRFuzzWide>("Fuzz.DRWide");
  tables.RegisterDataRowType<DRFuzzNarrow>("Fuzz.DRNarrow");

  std::string wideError;
  DataTable<DRFuzzWide>* wide = tables.CreateDataTable<DRFuzzWide>("", text, &g_Marker, &wideError);
  std::string narrowError;
  DataTable<DRFuzzNarrow>* narrow = tables.CreateDataTable<DRFuzzNarrow>("", text, nullptr, &narrowError);

  if (narrow == nullptr) {
    Require(wide == nullptr, "a wide row parsed where its narrow prefix did not");
    CheckNothingLeft<DRFuzzNarrow>(tables, narrowError, "\t1\tx");
  } else {
    Require(narrowError.empty(), "a made table with an error");
    CheckRows(*narrow, dataLines);
  }

  if (wide == nullptr) {
    CheckNothingLeft<DRFuzzWide>(tables, wideError, "\t1\t1\t1\tTrue\tx\t1\t0");
  } else {
    Require(wideError.empty(), "a made table with an error");
    CheckRows(*wide, dataLines);
    Require(narrow != nullptr, "the narrow table failed where the wide one was made");
    const auto narrowRows = narrow->GetAllDataRows();
    const auto wideRows = wide->GetAllDataRows();
    for (std::size_t i = 0; i < wideRows.size(); ++i) {
      Require(wideRows[i].userDataSeen == &g_Marker, "a row missed the creator's user data");
      Require(narrowRows[i].Id() == wideRows[i].Id(), "the two row types read other ids");
    }

    // Written back out in the shortest exact forms, the rows read back bit for bit.
    std::string error;
    DataTable<DRFuzzWide>* again =
        tables.CreateDataTable<DRFuzzWide>("Again", WriteBack(*wide), nullptr, &error);
    Require(again != nullptr, "a table written back out does not parse");
    Require(again->Count() == wide->Count(), "a table written back out has another size");
    for (std::size_t i = 0; i < wideRows.size(); ++i) {
      Require(SameRow(again->GetAllDataRows()[i], wideRows[i]), "a row written back out reads otherwise");
    }

    // The name is taken now: a second creation fails (logged, no error string) and leaves the
    // first table as it was.
    const std::size_t count = tables.Count();
    Require(tables.CreateDataTable<DRFuzzWide>("", text) == nullptr, "a table name was created twice");
    Require(tables.GetDataTable<DRFuzzWide>() == wide && tables.Count() == count,
            "a refused creation changed the tables");
  }
  return 0;
}
