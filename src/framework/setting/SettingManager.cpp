#include "framework/setting/SettingManager.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/NumberText.h"
#include "framework/io/AtomicFile.h"
#include "framework/log/Log.h"

namespace Framework {

namespace {

using Json = nlohmann::json;

std::string_view TypeName(std::size_t index) {
  static constexpr std::string_view Names[] = {"an integer", "a boolean", "a real number", "a text"};
  return index < std::size(Names) ? Names[index] : "an unknown value";
}

// The float's shortest decimal form as a double, so 0.3f is written as 0.3 and reads back as
// the same float.
double ShortestDouble(float value) {
  double result = value;
  Engine::ParseNumber(Engine::NumberText(value), result);
  return result;
}

// The part of a parser message after its "[json.exception.parse_error.101] " tag.
std::string ParseErrorText(const Json::exception& error) {
  std::string_view text = error.what();
  const std::size_t tag = text.find("] ");
  if (tag != std::string_view::npos) text.remove_prefix(tag + 2);
  return std::string(text);
}

}  // namespace

SettingManager::SettingManager(std::string filePath, FileIo* io)
    : m_FilePath(std::move(filePath)), m_Io(io != nullptr ? io : &FileIo::System()) {}

SettingManager::~SettingManager() {
  if (m_Dirty) Save();
}

void SettingManager::Update(float /*dt*/, float /*realDt*/) {
  if (m_AutoSave && !m_SavedAtFrameEnd) SaveIfDirty();
}

void SettingManager::EndOfFrame() {
  if (m_AutoSave) SaveIfDirty();
}

void SettingManager::Shutdown() { Save(); }

std::string SettingManager::DefaultFilePath() {
  return DefaultFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string SettingManager::DefaultFilePath(const char* xdgConfigHome, const char* home) {
  // A relative folder in these variables is invalid by the XDG rules, so it is not used.
  const auto absolute = [](const char* folder) { return folder != nullptr && folder[0] == '/'; };
  namespace fs = std::filesystem;
  if (absolute(xdgConfigHome)) return (fs::path(xdgConfigHome) / "zavrin" / "settings.json").string();
  if (absolute(home)) return (fs::path(home) / ".config" / "zavrin" / "settings.json").string();
  return {};
}

bool SettingManager::Load() {
  m_Values.clear();
  m_MismatchReported.clear();
  m_Dirty = false;
  m_LastSaveFailed = false;
  m_RetryBackoff = 0;
  if (m_FilePath.empty()) return true;

  // Left by a save that was cut short; the file itself still holds the last complete save.
  const std::string temp = AtomicFile::TempPath(m_FilePath);
  if (m_Io->Exists(temp)) m_Io->Remove(temp);

  std::string text;
  AtomicFile::Result read = AtomicFile::Read(*m_Io, m_FilePath, text);
  if (read.error == ENOENT) return true;
  if (!read.Ok()) {
    // A read error says nothing about the file itself; moving a good file aside over one
    // failed call would start the player from nothing, so it is read once more first.
    Log::Warning("Reading settings from '{0}' failed ({1}); reading it again.", m_FilePath, read.message);
    read = AtomicFile::Read(*m_Io, m_FilePath, text);
  }
  if (read.error == ENOENT) return true;
  if (!read.Ok()) {
    MoveAside(Text::Format("can not be read ({0})", AtomicFile::ErrorText(read.error)));
    return false;
  }
  std::string reason;
  if (!Parse(text, reason)) {
    m_Values.clear();
    MoveAside(Text::Format("is corrupt ({0})", reason));
    return false;
  }
  return true;
}

bool SettingManager::Parse(const std::string& text, std::string& reason) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& error) {
    reason = ParseErrorText(error);
    return false;
  }
  if (!root.is_object()) {
    reason = Text::Format("it holds {0} {1}, not an object", root.is_array() ? "an" : "a", root.type_name());
    return false;
  }
  for (const auto& item : root.items()) {
    // Plain references, not a structured binding: clang before 16 can not capture those.
    const std::string& name = item.key();
    const Json& value = item.value();
    const auto skip = [&](std::string_view why) {
      Log::Warning("Setting '{0}' in '{1}' is ignored: {2}.", name, m_FilePath, why);
    };
    if (name.empty()) {
      skip("the key is empty");
    } else if (value.is_boolean()) {
      m_Values.emplace(name, value.get<bool>());
    } else if (value.is_string()) {
      m_Values.emplace(name, value.get<std::string>());
    } else if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        skip("the integer is out of range");
      } else {
        m_Values.emplace(name, static_cast<int>(number));
      }
    } else if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        skip("the integer is out of range");
      } else {
        m_Values.emplace(name, static_cast<int>(number));
      }
    } else if (value.is_number_float()) {
      // The float nearest to the number; FLT_MAX written in its shortest form reads as a
      // double a little above it and still rounds back to it.
      const auto number = static_cast<float>(value.get<double>());
      if (!std::isfinite(number)) {
        skip("the real number is out of range");
      } else {
        m_Values.emplace(name, number);
      }
    } else {
      skip(Text::Format("{0} is not a setting value", value.type_name()));
    }
  }
  return true;
}

void SettingManager::MoveAside(std::string_view problem) {
  std::string aside;
  for (int n = 1;; ++n) {
    aside = Text::Format("{0}.corrupt-{1}", m_FilePath, n);
    if (!m_Io->Exists(aside)) break;
  }
  const int error = m_Io->Rename(m_FilePath, aside);
  if (error == 0) {
    Log::Warning("Settings file '{0}' {1}; it was moved to '{2}' and the settings start from defaults.",
                 m_FilePath, problem, aside);
  } else {
    Log::Error(
        "Settings file '{0}' {1} and could not be moved to '{2}' ({3}); the settings start from defaults.",
        m_FilePath, problem, aside, AtomicFile::ErrorText(error));
  }
}

bool SettingManager::Save() {
  if (!m_Dirty) return true;
  if (!m_FilePath.empty()) {
    const AtomicFile::Result result = AtomicFile::Write(*m_Io, m_FilePath, ToText());
    if (!result.Ok()) {
      Log::Error("Saving settings to '{0}' failed: {1}.", m_FilePath, result.message);
      m_LastSaveFailed = true;
      m_RetryBackoff = m_RetryBackoff == 0 ? RetryFrames : std::min(m_RetryBackoff * 2, MaxRetryFrames);
      m_RetryWait = m_RetryBackoff;
      return false;
    }
    ++m_SaveCount;
  }
  m_Dirty = false;
  m_LastSaveFailed = false;
  m_RetryBackoff = 0;
  return true;
}

bool SettingManager::SaveIfDirty() {
  if (!m_Dirty) return true;
  if (m_LastSaveFailed && --m_RetryWait > 0) return false;
  return Save();
}

std::string SettingManager::ToText() const {
  Json root = Json::object();
  for (const auto& entry : m_Values) {
    const std::string& name = entry.first;
    const auto& value = entry.second;
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, float>) {
            root[name] = ShortestDouble(v);
          } else {
            root[name] = v;
          }
        },
        value);
  }
  // Replacing bytes that are not UTF-8 keeps the file valid JSON whatever text was stored.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool SettingManager::RemoveSetting(std::string_view name) {
  const auto it = m_Values.find(name);
  if (it == m_Values.end()) return false;
  m_Values.erase(it);
  MarkChanged(name);
  return true;
}

void SettingManager::RemoveAllSettings() {
  if (m_Values.empty()) return;
  m_Values.clear();
  m_MismatchReported.clear();
  MarkChanged({});
}

std::vector<std::string> SettingManager::GetAllSettingNames() const {
  std::vector<std::string> names;
  names.reserve(m_Values.size());
  for (const auto& entry : m_Values) names.push_back(entry.first);
  return names;
}

const SettingManager::Value* SettingManager::Find(std::string_view name) const {
  const auto it = m_Values.find(name);
  return it == m_Values.end() ? nullptr : &it->second;
}

void SettingManager::ReportMismatch(std::string_view name, const Value& stored,
                                    std::string_view wanted) const {
  if (m_MismatchReported.find(name) != m_MismatchReported.end()) return;
  m_MismatchReported.emplace(name);
  Log::Warning("Setting '{0}' holds {1}, not {2}; the default is used.", name, TypeName(stored.index()),
               wanted);
}

bool SettingManager::GetBool(std::string_view name, bool defaultValue) const {
  const Value* value = Find(name);
  if (value == nullptr) return defaultValue;
  if (const bool* stored = std::get_if<bool>(value)) return *stored;
  ReportMismatch(name, *value, "a boolean");
  return defaultValue;
}

int SettingManager::GetInt(std::string_view name, int defaultValue) const {
  const Value* value = Find(name);
  if (value == nullptr) return defaultValue;
  if (const int* stored = std::get_if<int>(value)) return *stored;
  ReportMismatch(name, *value, "an integer");
  return defaultValue;
}

float SettingManager::GetFloat(std::string_view name, float defaultValue) const {
  const Value* value = Find(name);
  if (value == nullptr) return defaultValue;
  if (const float* stored = std::get_if<float>(value)) return *stored;
  // A whole number is a real too: a hand-edited "1" for a volume means 1.0.
  if (const int* stored = std::get_if<int>(value)) return static_cast<float>(*stored);
  ReportMismatch(name, *value, "a real number");
  return defaultValue;
}

std::string SettingManager::GetString(std::string_view name, std::string_view defaultValue) const {
  const Value* value = Find(name);
  if (value == nullptr) return std::string(defaultValue);
  if (const std::string* stored = std::get_if<std::string>(value)) return *stored;
  ReportMismatch(name, *value, "a text");
  return std::string(defaultValue);
}

void SettingManager::SetBool(std::string_view name, bool value) { Set(name, value); }

void SettingManager::SetInt(std::string_view name, int value) { Set(name, value); }

void SettingManager::SetFloat(std::string_view name, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("Setting '{0}' is not changed: {1} is not a finite number.", name, value);
    return;
  }
  Set(name, value);
}

void SettingManager::SetString(std::string_view name, std::string_view value) {
  Set(name, std::string(value));
}

void SettingManager::Set(std::string_view name, Value value) {
  if (name.empty()) {
    Log::Warning("A setting with an empty key is not stored.");
    return;
  }
  const auto it = m_Values.find(name);
  if (it == m_Values.end()) {
    m_Values.emplace(std::string(name), std::move(value));
  } else if (it->second == value) {
    return;
  } else {
    it->second = std::move(value);
  }
  MarkChanged(name);
}

void SettingManager::MarkChanged(std::string_view name) {
  m_Dirty = true;
  m_LastSaveFailed = false;
  const auto reported = m_MismatchReported.find(name);
  if (reported != m_MismatchReported.end()) m_MismatchReported.erase(reported);
}

}  // namespace Framework
