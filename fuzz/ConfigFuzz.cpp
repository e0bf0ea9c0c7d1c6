// libFuzzer target: configuration text (four tab-separated cells per data line: unread, name,
// note, value) through ParseConfigText into a ConfigManager that already holds one entry.
//
// What must hold for any input: no crash, no sanitizer report; all or nothing: either every
// data line became an entry, holding its value cell in all four forms, or the text failed with
// a message and the manager is exactly as before; and the same text given twice never adds
// anything the second time.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/ConfigText.h"
#include "framework/datatable/DataTableText.h"

namespace {

using namespace Framework;

// Already in the manager before the text is read, so that a clash with it is reachable.
constexpr std::string_view PresentName = "Scene.Menu";
constexpr std::string_view PresentValue = "1";

using Fuzz::Require;

void CheckPresentUntouched(const ConfigManager& configs) {
  Require(configs.GetString(PresentName, "") == PresentValue && configs.GetInt(PresentName, 0) == 1,
          "the entry that was there before changed");
}

// Every data line's name holds its value cell, read each way as AddConfig promises.
void CheckEntries(std::string_view text, const ConfigManager& configs) {
  std::size_t lines = 0;
  DataTableText::ForEachDataLine(text, [&](std::string_view line, int) {
    std::string_view cells[5];
    Require(DataTableText::SplitCells(line, cells) == 4, "a line without four cells was accepted");
    const std::string_view name = cells[1];
    const std::string_view value = cells[3];
    Require(configs.HasConfig(name), "a data line's entry is missing");
    Require(configs.GetString(name, "<none>") == value, "an entry holds another text");
    bool b = false;
    int i = 0;
    float f = 0.0f;
    const bool isBool = DataTableText::ParseBool(value, b);
    const bool isInt = DataTableText::ParseInt(value, i);
    const bool isFloat = DataTableText::ParseFloat(value, f);
    Require(configs.GetBool(name, !b) == (isBool && b), "an entry reads as another boolean");
    Require(configs.GetInt(name, i + 1) == (isInt ? i : 0), "an entry reads as another integer");
    Require(configs.GetFloat(name, f + 1.0f) == (isFloat ? f : 0.0f), "an entry reads as another number");
    ++lines;
    return true;
  });
  Require(configs.Count() == lines + 1, "the entries are not the data lines and the one before");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SilenceLog();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ConfigManager configs;
  Require(configs.AddConfig(PresentName, PresentValue), "the first entry was refused");

  std::string error;
  if (!ParseConfigText(text, configs, &error)) {
    Require(!error.empty(), "a failed text without a message");
    Require(configs.Count() == 1, "a failed text left entries");
    CheckPresentUntouched(configs);
    return 0;
  }
  Require(error.empty(), "an accepted text with an error");
  CheckPresentUntouched(configs);
  CheckEntries(text, configs);

  // Every name of the text is present now, so the text again must fail and add nothing.
  const std::size_t count = configs.Count();
  const bool again = ParseConfigText(text, configs);
  Require(again == (count == 1), "a text was added twice");
  Require(configs.Count() == count, "a refused text changed the entries");
  CheckEntries(text, configs);
  return 0;
}
