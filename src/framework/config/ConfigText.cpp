/*
 * Works in two passes so that a bad line leaves the manager untouched: the first checks every line
 * and collects name and value, the second adds them.
 */
#include "framework/config/ConfigText.h"

#include <set>
#include <utility>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/datatable/DataTableText.h"
#include "framework/log/Log.h"

namespace Framework {

bool ParseConfigText(std::string_view text, ConfigManager& configs, std::string* error) {
  constexpr std::size_t CellCount = 4;
  std::vector<std::pair<std::string_view, std::string_view>> entries;
  // Names seen in this text. CanAddConfig cannot catch a name repeated within the file, since
  // nothing is added until the end.
  std::set<std::string_view> names;
  // Returns false so that a line's callback can report and stop the walk in one statement.
  auto fail = [error](std::string message) {
    Log::Warning("{0}", message);
    if (error != nullptr) *error = std::move(message);
    return false;
  };
  const bool ok = DataTableText::ForEachDataLine(text, [&](std::string_view line, int) {
    std::string_view cells[CellCount];
    if (DataTableText::SplitCells(line, cells) != CellCount) {
      return fail(Text::Format("Can not parse config '{0}'.", text));
    }
    const std::string_view name = cells[1];
    if (!configs.CanAddConfig(name) || !names.insert(name).second) {
      return fail(Text::Format(
          "Can not add raw string with config name '{0}' which may be invalid or duplicate.", name));
    }
    // Both are views into `text`; AddConfig makes the copies.
    entries.emplace_back(name, cells[3]);
    return true;
  });
  if (!ok) return false;
  for (const auto& [name, value] : entries) configs.AddConfig(name, value);
  return true;
}

}  // namespace Framework
