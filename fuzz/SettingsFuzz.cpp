// libFuzzer target: the settings file. The input is written as the settings file in a
// temporary folder of this process (on /dev/shm when there is one, so that the durable save's
// syncs cost nothing), loaded, read back with every typed get, changed, saved and loaded again.
//
// What must hold for any input: no crash, no sanitizer report; a JSON object loads, with one
// entry for every key whose value the store holds; a file that is no object is moved aside byte
// for byte and the store starts from defaults (an object holding values the parser refuses,
// 1e309 or NaN, loads without them); and whatever was loaded and set survives a save and a
// fresh load unchanged, type and value.

#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "framework/setting/SettingManager.h"

namespace {

using namespace Framework;
using Json = nlohmann::json;
using Value = std::variant<int, bool, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

using Fuzz::Require;

// One folder for the whole run, emptied before every input and removed at exit.
class Folder {
 public:
  Folder() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / "zavrin-settings-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "no temporary folder");
    m_Path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  void Empty() const {
    for (const auto& entry : std::filesystem::directory_iterator(m_Path)) {
      std::filesystem::remove_all(entry.path());
    }
  }
  std::string PathOf(std::string_view name) const { return (m_Path / name).string(); }

 private:
  std::filesystem::path m_Path;
};

void WriteFile(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  Require(out.good(), "the input could not be written");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether the text loads, as far as the JSON parser alone can tell.
enum class Outcome {
  Loads,
  MovedAside,
  /// No JSON for the parser (a value like 1e309 or NaN) or nested deeper than the store reads:
  /// the store skips the entries it can not hold when the rest is an object of pairs, so either
  /// outcome may be right; the save and reload below still check what was kept.
  Either,
};

// What the store should hold for the text, worked out from the JSON value itself.
Outcome Expected(std::string_view text, Values& out) {
  if (Engine::JsonNesting::TooDeep(text)) return Outcome::Either;
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return Outcome::Either;
  if (!root.is_object()) return Outcome::MovedAside;
  for (const auto& item : root.items()) {
    const std::string& name = item.key();
    const Json& value = item.value();
    if (name.empty()) continue;
    if (value.is_boolean()) {
      out.emplace(name, value.get<bool>());
    } else if (value.is_string()) {
      out.emplace(name, value.get<std::string>());
    } else if (value.is_number_unsigned()) {
      if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        out.emplace(name, static_cast<int>(value.get<std::uint64_t>()));
      }
    } else if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        out.emplace(name, static_cast<int>(number));
      }
    } else if (value.is_number_float()) {
      const auto number = static_cast<float>(value.get<double>());
      if (std::isfinite(number)) out.emplace(name, number);
    }
  }
  return Outcome::Loads;
}

// The stored value of `name`, found through the typed gets alone: a get that gives its
// default back whatever the default is has found another type.
Value Stored(const SettingManager& settings, const std::string& name) {
  const bool isBool = settings.GetBool(name, false) == settings.GetBool(name, true);
  const bool isInt = settings.GetInt(name, 0) == settings.GetInt(name, 1);
  const bool isText = settings.GetString(name, "a") == settings.GetString(name, "b");
  const float real = settings.GetFloat(name, 0.0f);
  const bool isReal =
      std::bit_cast<std::uint32_t>(real) == std::bit_cast<std::uint32_t>(settings.GetFloat(name, 1.0f));
  Require(isBool + isInt + isText + (isReal && !isInt) == 1, "a setting reads as no type or as several");
  if (isInt) {
    Require(isReal && real == static_cast<float>(settings.GetInt(name)),
            "an integer does not read as a real");
    return settings.GetInt(name);
  }
  if (isBool) return settings.GetBool(name);
  if (isText) return settings.GetString(name);
  return real;
}

bool Same(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

void RequireHolds(const SettingManager& settings, const Values& values, const char* what) {
  const std::vector<std::string> names = settings.GetAllSettingNames();
  Require(names.size() == values.size() && settings.Count() == values.size(), what);
  auto expected = values.begin();
  for (const std::string& name : names) {
    Require(name == expected->first && settings.HasSetting(name), what);
    Require(Same(Stored(settings, name), expected->second), what);
    ++expected;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::SilenceLog();
  static const Folder folder;
  folder.Empty();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string path = folder.PathOf("settings.json");
  WriteFile(path, text);

  Values values;
  const Outcome expected = Expected(text, values);
  SettingManager settings(path);
  settings.SetAutoSave(false);
  const bool loaded = settings.Load();
  if (expected != Outcome::Either) {
    Require(loaded == (expected == Outcome::Loads),
            "a settings file loaded that is no JSON object, or the other way round");
  }
  Require(!settings.IsDirty(), "a load left unsaved changes");
  if (loaded) {
    Require(ReadFile(path) == text, "a sound file was changed by loading it");
    if (expected == Outcome::Loads) {
      RequireHolds(settings, values, "the loaded settings are not the file's");
    } else {
      for (const std::string& name : settings.GetAllSettingNames())
        values.emplace(name, Stored(settings, name));
    }
  } else {
    Require(settings.Count() == 0 && settings.GetInt("Setting.PlayerLevel", 7) == 7,
            "a corrupt file left settings");
    Require(!std::filesystem::exists(path), "a corrupt file was not moved aside");
    Require(ReadFile(path + ".corrupt-1") == text, "a corrupt file was not kept byte for byte");
    values.clear();
  }

  // Writes of every type, a change of type, and two that must be refused.
  const auto set = [&](const std::string& name, Value value) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>) settings.SetInt(name, v);
          if constexpr (std::is_same_v<T, bool>) settings.SetBool(name, v);
          if constexpr (std::is_same_v<T, float>) settings.SetFloat(name, v);
          if constexpr (std::is_same_v<T, std::string>) settings.SetString(name, v);
        },
        value);
    values.insert_or_assign(name, std::move(value));
  };
  if (!values.empty()) {
    const std::string first = values.begin()->first;
    if (std::holds_alternative<bool>(values.begin()->second)) {
      set(first, static_cast<int>(size));
    } else {
      set(first, size % 2 == 0);
    }
  }
  set("Fuzz.Size", static_cast<int>(size));
  set("Fuzz.Ratio", static_cast<float>(size) / 7.0f);
  set("Fuzz.Text", std::string("Gr\u00f6\u00dfe \u2713 ") + std::to_string(size));
  settings.SetFloat("Fuzz.NotANumber", std::numeric_limits<float>::quiet_NaN());
  settings.SetInt("", 1);
  RequireHolds(settings, values, "the settings do not hold what was set");

  Require(settings.Save(), "saving into a fresh folder failed");
  Require(!settings.IsDirty(), "a save left unsaved changes");
  const std::string saved = settings.ToText();
  Require(ReadFile(path) == saved, "the file is not what was saved");

  SettingManager reloaded(path);
  reloaded.SetAutoSave(false);
  Require(reloaded.Load(), "a saved file does not load");
  Require(reloaded.ToText() == saved, "a saved file loads as another text");
  RequireHolds(reloaded, values, "the settings did not survive a save and a load");
  return 0;
}
