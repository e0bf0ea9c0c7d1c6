// libFuzzer target: one input as every kind of text data the game reads at start: a table of
// each of the game's thirteen row types (through the game's row parsers and DataTableManager),
// the configuration (ParseConfigText) and the XML dictionary (ParseXmlDictionary, in the
// language chosen by the first byte).
//
// What must hold for any input: no crash, no sanitizer report; a table is made of every data
// line or not at all, and a failed one leaves nothing registered and says why; every data line
// of a made table has at least the cells its row type reads; rows come out in strictly
// increasing id order, each found by its id; enumeration cells hold only defined values
// (an unknown number reads as the zero value); the game's cell splitting gives the line back;
// the configuration and the dictionary are all or nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/ConfigText.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/DataTableText.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/XmlDictionaryParser.h"
#include "game/Base/EnumUtility.h"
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
#include "game/DataTable/DataTableExtension.h"
#include "game/DataTable/DataTableRegistration.h"

namespace {

using namespace Zavrin;
using Fuzz::Require;

// The number of cells each row type reads (its last cell + 1).
template <class T>
constexpr std::size_t CellsRead = 0;
template <>
constexpr std::size_t CellsRead<DREntity> = 4;
template <>
constexpr std::size_t CellsRead<DRMusic> = 4;
template <>
constexpr std::size_t CellsRead<DRScene> = 5;
template <>
constexpr std::size_t CellsRead<DRSound> = 9;
template <>
constexpr std::size_t CellsRead<DRUIForm> = 7;
template <>
constexpr std::size_t CellsRead<DRUISound> = 6;
template <>
constexpr std::size_t CellsRead<DRLevel> = 16;
template <>
constexpr std::size_t CellsRead<DRPlayer> = 15;
template <>
constexpr std::size_t CellsRead<DRMonster> = 18;
template <>
constexpr std::size_t CellsRead<DREffect> = 4;
template <>
constexpr std::size_t CellsRead<DRPlayerInfo> = 8;
template <>
constexpr std::size_t CellsRead<DRBoss> = 22;
template <>
constexpr std::size_t CellsRead<DRBossSkill> = 8;

template <class E>
bool IsDefined(E value) {
  return EnumUtility<E>::IsDefined(static_cast<int>(value));
}

template <class T>
void CheckEnumerations(const T& row) {
  if constexpr (requires { row.Camp(); }) Require(IsDefined(row.Camp()), "a camp outside the enumeration");
  if constexpr (requires { row.BossSkillType(); }) {
    Require(IsDefined(row.BossSkillType()), "a boss skill type outside the enumeration");
  }
}

template <class T>
void CheckTable(Framework::DataTableManager& tables, std::string_view text, std::size_t dataLines,
                std::size_t fewestCells) {
  std::string error;
  Framework::DataTable<T>* table = tables.CreateDataTable<T>("", text, nullptr, &error);
  if (table == nullptr) {
    Require(!error.empty(), "a failed table without a message");
    Require(!tables.HasDataTable<T>(), "a failed table was kept");
    return;
  }
  Require(error.empty(), "a made table with an error");
  Require(table->Count() == dataLines, "a table without every data line");
  Require(dataLines == 0 || fewestCells >= CellsRead<T>, "a line with too few cells made a row");
  const auto rows = table->GetAllDataRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Require(i == 0 || rows[i - 1].Id() < rows[i].Id(), "rows out of id order");
    Require(table->GetDataRow(rows[i].Id()) == &rows[i], "a row not found by its id");
    CheckEnumerations(rows[i]);
  }
  Require(rows.empty() ? table->MinIdDataRow() == nullptr : table->MinIdDataRow() == &rows.front(),
          "the smallest row is another");
  Require(rows.empty() ? table->MaxIdDataRow() == nullptr : table->MaxIdDataRow() == &rows.back(),
          "the largest row is another");
}

// The game's own splitting, held to the line: the cells joined by tabs are the line.
void CheckSplit(std::string_view line) {
  const std::vector<std::string_view> cells = DataTableExtension::SplitDataRow(line);
  Require(!cells.empty(), "a line without cells");
  std::string joined;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) joined += DataTableExtension::ColumnSplit;
    Require(cells[i].find(DataTableExtension::ColumnSplit) == std::string_view::npos, "a cell holds a tab");
    joined.append(cells[i]);
  }
  Require(joined == line, "the cells do not give the line back");
}

void CheckTables(std::string_view text) {
  std::size_t dataLines = 0;
  std::size_t fewestCells = SIZE_MAX;
  Framework::DataTableText::ForEachDataLine(text, [&](std::string_view line, int) {
    ++dataLines;
    const std::size_t cells = Framework::DataTableText::CountCells(line);
    if (cells < fewestCells) fewestCells = cells;
    CheckSplit(line);
    return true;
  });

  Framework::DataTableManager tables;
  RegisterDataRowTypes(tables);
  CheckTable<DREntity>(tables, text, dataLines, fewestCells);
  CheckTable<DRMusic>(tables, text, dataLines, fewestCells);
  CheckTable<DRScene>(tables, text, dataLines, fewestCells);
  CheckTable<DRSound>(tables, text, dataLines, fewestCells);
  CheckTable<DRUIForm>(tables, text, dataLines, fewestCells);
  CheckTable<DRUISound>(tables, text, dataLines, fewestCells);
  CheckTable<DRLevel>(tables, text, dataLines, fewestCells);
  CheckTable<DRPlayer>(tables, text, dataLines, fewestCells);
  CheckTable<DRMonster>(tables, text, dataLines, fewestCells);
  CheckTable<DREffect>(tables, text, dataLines, fewestCells);
  CheckTable<DRPlayerInfo>(tables, text, dataLines, fewestCells);
  CheckTable<DRBoss>(tables, text, dataLines, fewestCells);
  CheckTable<DRBossSkill>(tables, text, dataLines, fewestCells);
}

void CheckConfig(std::string_view text) {
  Framework::ConfigManager configs;
  std::string error;
  if (!Framework::ParseConfigText(text, configs, &error)) {
    Require(!error.empty(), "a failed configuration without a message");
    Require(configs.Count() == 0, "a failed configuration left entries");
  }
}

constexpr Framework::Language Languages[] = {
    Framework::Language::ChineseSimplified, Framework::Language::English,
    Framework::Language::ChineseTraditional, Framework::Language::Korean};

void CheckDictionary(Framework::Language language, std::string_view text) {
  Framework::LocalizationManager localization;
  localization.SetLanguage(language);
  std::string error;
  if (!Framework::ParseXmlDictionary(text, localization, &error)) {
    Require(!error.empty(), "a failed dictionary without a message");
    Require(localization.Count() == 0, "a failed dictionary left strings");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SilenceLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckTables(text);
  CheckConfig(text);
  const Framework::Language language = size == 0 ? Languages[0] : Languages[data[0] % std::size(Languages)];
  CheckDictionary(language, text);
  return 0;
}
