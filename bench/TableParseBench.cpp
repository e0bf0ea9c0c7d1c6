// Data-table parsing throughput against memcpy of the same bytes: the thirteen shipped tables
// as the preload creates them (row types registered, every table created from its text), and a
// big table shaped like PlayerInfo (a few hundred thousand rows of integers) where the per-cell
// work dominates. bytes_per_second of a parse benchmark divided by that of its memcpy twin is
// the figure to watch; the goal is at least a quarter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/datatable/DataTableManager.h"
#include "game/DataTable/DRPlayerInfo.h"
#include "game/DataTable/DataTableRegistration.h"

namespace {

struct TableText {
  std::string name;
  std::string text;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const std::vector<TableText>& ShippedTables() {
  static const std::vector<TableText> tables = [] {
    std::vector<TableText> all;
    const std::filesystem::path folder =
        std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets/GameMain/DataTables";
    for (std::string_view name : Zavrin::GameDataTableNames) {
      all.push_back({std::string(name), ReadFile(folder / (std::string(name) + ".txt"))});
      if (all.back().text.empty()) std::abort();  // a benchmark of nothing would lie
    }
    return all;
  }();
  return tables;
}

std::size_t TotalBytes(const std::vector<TableText>& tables) {
  std::size_t bytes = 0;
  for (const TableText& table : tables) bytes += table.text.size();
  return bytes;
}

// 300,000 rows in the PlayerInfo layout with numbers of realistic widths (about 10 MB).
const std::string& BigPlayerInfo() {
  static const std::string text = [] {
    std::string t = "#\tPlayer stats\n#\tId\t\tHp\tSp\tExp\tAutoAddExp\tPayAddExp\n";
    for (int i = 0; i < 300000; ++i) {
      const int level = i % 99 + 1;
      t += "\t" + std::to_string(100000 + i) + "\tLv" + std::to_string(level) + "\t" +
           std::to_string(500 + 50 * level) + "\t" + std::to_string(35 + 7 * level) + "\t" +
           std::to_string(75 + level * level) + "\t" + std::to_string(1 + level / 10) + "\t" +
           std::to_string(20 + level * 25) + "\n";
    }
    return t;
  }();
  return text;
}

void BM_ParseShippedTables(benchmark::State& state) {
  const std::vector<TableText>& tables = ShippedTables();
  for (auto _ : state) {
    Framework::DataTableManager manager;
    Zavrin::RegisterDataRowTypes(manager);
    for (const TableText& table : tables) {
      std::string error;
      const std::string rowType = "Zavrin.DR" + table.name;
      if (manager.CreateDataTable(rowType, "", table.text, nullptr, &error) == nullptr) {
        state.SkipWithError(error.c_str());
        return;
      }
    }
    benchmark::DoNotOptimize(manager.Count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TotalBytes(tables)));
}
BENCHMARK(BM_ParseShippedTables);

void BM_MemcpyShippedTables(benchmark::State& state) {
  const std::vector<TableText>& tables = ShippedTables();
  std::vector<char> target(TotalBytes(tables));
  for (auto _ : state) {
    char* out = target.data();
    for (const TableText& table : tables) {
      std::memcpy(out, table.text.data(), table.text.size());
      out += table.text.size();
    }
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * target.size()));
}
BENCHMARK(BM_MemcpyShippedTables);

void BM_ParseBigPlayerInfoTable(benchmark::State& state) {
  const std::string& text = BigPlayerInfo();
  for (auto _ : state) {
    Framework::DataTableManager manager;
    Zavrin::RegisterDataRowTypes(manager);
    std::string error;
    auto* table = manager.CreateDataTable<Zavrin::DRPlayerInfo>("", text, nullptr, &error);
    if (table == nullptr) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(table->Count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseBigPlayerInfoTable)->Unit(benchmark::kMillisecond);

void BM_MemcpyBigPlayerInfoTable(benchmark::State& state) {
  const std::string& text = BigPlayerInfo();
  std::vector<char> target(text.size());
  for (auto _ : state) {
    std::memcpy(target.data(), text.data(), text.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MemcpyBigPlayerInfoTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
