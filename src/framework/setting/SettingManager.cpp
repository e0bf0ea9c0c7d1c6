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

#include "engine/core/JsonNesting.h"
#include "engine/core/NumberText.h"
#include "framework/io/AtomicFile.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingText.h"

// Index of this file:
// [SECTION] The frame
// [SECTION] Where the file is, and loading it
// [SECTION] Saving
// [SECTION] Reading and changing values

namespace Framework {

namespace {

using Json = nlohmann::json;

// The index comes from the variant, so the names must stand in the order of Value's alternatives.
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

// The start of a value's text for a message: enough to recognise it, never a whole file.
std::string Excerpt(std::string_view text) {
  static constexpr std::size_t Length = 40;
  return text.size() <= Length ? std::string(text) : std::string(text.substr(0, Length)) + "...";
}

// The part of a parser message after its "[json.exception.parse_error.101] " tag.
std::string ParseErrorText(const Json::exception& error) {
  // This view points into the exception's own message, hence the copy on return. A message without
  // the tag is kept whole.
  std::string_view text = error.what();
  const std::size_t tag = text.find("] ");
  if (tag != std::string_view::npos) text.remove_prefix(tag + 2);
  return std::string(text);
}

}  // namespace

// A null io picks the real file system. One passed in must outlive the manager, whose destructor
// may still save through it.
SettingManager::SettingManager(std::string filePath, FileIo* io)
    : m_FilePath(std::move(filePath)), m_Io(io != nullptr ? io : &FileIo::System()) {}

// [SECTION] The frame ---------------------------------------------------------------------

SettingManager::~SettingManager() {
  if (m_Dirty) Save();
  if (m_Lock >= 0) m_Io->Unlock(m_Lock);
}

void SettingManager::Update(float /*dt*/, float /*realDt*/) {
  // Does nothing while the end of the frame does the saving; otherwise a failed save's retry wait
  // would count down twice a frame.
  if (m_AutoSave && !m_SavedAtFrameEnd) SaveIfDirty();
}

void SettingManager::EndOfFrame() {
  if (m_AutoSave) SaveIfDirty();
}

void SettingManager::Shutdown() { Save(); }

// [SECTION] Where the file is, and loading it ---------------------------------------------

std::string SettingManager::DefaultFilePath() {
  return DefaultFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

// An unset, empty or relative XDG_CONFIG_HOME falls through to HOME, with .config added. If
// neither is absolute, the result is empty and no file is used.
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
  m_Foreign.clear();
  m_MismatchReported.clear();
  m_Dirty = false;
  m_LastSaveFailed = false;
  m_RetryBackoff = 0;
  m_ReadPending = false;
  if (m_FilePath.empty()) return true;

  int refused = 0;
  if (const std::string why = AtomicFile::NotAFile(*m_Io, m_FilePath, refused); !why.empty()) {
    RefuseSaving(why);
    return false;
  }
  TakeLock();
  // Left by saves that were cut short; the file itself still holds the last complete save. A
  // second game's temporary file is its own business.
  if (!m_SavingRefused) AtomicFile::RemoveLeftovers(*m_Io, m_FilePath);
  return ReadFile();
}

std::string SettingManager::LockPath(std::string_view filePath) { return std::string(filePath) + ".lock"; }

void SettingManager::TakeLock() {
  if (m_Lock >= 0 || m_SavingRefused) return;
  const int error = m_Io->Lock(LockPath(m_FilePath), m_Lock);
  if (error == EWOULDBLOCK) {
    m_Lock = -1;
    m_SavingRefused = true;
    Log::Warning(
        "Settings file '{0}' is in use by another running game: this game reads it but saves nothing, so "
        "what it changes is lost when it ends.",
        m_FilePath);
  } else if (error != 0) {
    // No folder yet (a first start: the first save makes it and locks then), or a folder that
    // takes no lock file: the game saves as it always did.
    m_Lock = -1;
  }
}

void SettingManager::RefuseSaving(std::string_view why) {
  m_SavingRefused = true;
  Log::Error("Settings file refused: {0}. The game plays on defaults and saves nothing there.", why);
}

bool SettingManager::ReadFile() {
  std::string text;
  AtomicFile::Result read = AtomicFile::Read(*m_Io, m_FilePath, text, MaxFileBytes);
  if (read.error == ENOENT) return true;
  if (read.error == EISDIR || read.error == EINVAL || read.error == EFBIG) {
    // Swapped in since the check, or too large for a settings file: not ours to replace.
    RefuseSaving(read.message);
    return false;
  }
  if (!read.Ok()) {
    // A read error says nothing about the file itself; moving a good file aside over one
    // failed call would start the player from nothing, so it is read once more first.
    Log::Warning("Reading settings from '{0}' failed ({1}); reading it again.", m_FilePath, read.message);
    read = AtomicFile::Read(*m_Io, m_FilePath, text, MaxFileBytes);
  }
  if (read.error == ENOENT) return true;
  if (!read.Ok()) {
    // Still unreadable, but a file that exists is not corrupt: it is kept, and read again later.
    m_ReadPending = true;
    m_ReadBackoff = RetryFrames;
    m_ReadWait = m_ReadBackoff;
    Log::Warning(
        "Settings file '{0}' can not be read now ({1}); the game plays on defaults, saves nothing over it "
        "and "
        "reads it again later.",
        m_FilePath, read.message);
    return false;
  }
  std::string reason;
  if (!Parse(text, reason)) {
    m_Values.clear();
    m_Foreign.clear();
    MoveAside(Text::Format("is corrupt ({0})", reason));
    return false;
  }
  return true;
}

void SettingManager::RetryRead() {
  if (--m_ReadWait > 0) return;
  std::string text;
  const AtomicFile::Result read = AtomicFile::Read(*m_Io, m_FilePath, text, MaxFileBytes);
  if (read.error != 0 && read.error != ENOENT) {
    m_ReadBackoff = std::min(m_ReadBackoff * 2, MaxRetryFrames);
    m_ReadWait = m_ReadBackoff;
    return;
  }
  // The file's values come back; what was played on defaults meanwhile keeps only the keys
  // the file does not have.
  auto played = std::move(m_Values);
  auto playedForeign = std::move(m_Foreign);
  m_Values.clear();
  m_Foreign.clear();
  m_ReadPending = false;
  std::string reason;
  if (read.Ok() && !Parse(text, reason)) {
    m_Values.clear();
    m_Foreign.clear();
    MoveAside(Text::Format("is corrupt ({0})", reason));
  }
  for (auto& entry : played) m_Values.insert(std::move(entry));
  for (auto& entry : playedForeign) m_Foreign.insert(std::move(entry));
  m_MismatchReported.clear();
  Log::Info("Settings file '{0}' could be read again; its values are back and saving resumes.", m_FilePath);
  m_Dirty = true;
}

bool SettingManager::Parse(const std::string& text, std::string& reason) {
  std::optional<std::vector<SettingText::Entry>> entries = SettingText::SplitObject(text);
  if (!entries) {
    // Not an object of pairs: the parser says best what is wrong with it.
    if (std::optional<std::string> tooDeep = Engine::JsonNesting::TooDeep(text)) {
      reason = *tooDeep;
      return false;
    }
    Json root;
    try {
      root = Json::parse(text);
    } catch (const Json::exception& error) {
      reason = ParseErrorText(error);
      return false;
    }
    if (!root.is_object()) {
      reason =
          Text::Format("it holds {0} {1}, not an object", root.is_array() ? "an" : "a", root.type_name());
      return false;
    }
    // An object after all (a form the quick split does not know): its entries one by one.
    for (const auto& item : root.items()) {
      const std::string value = item.value().dump();
      ParseEntry(item.key(), value);
    }
    return true;
  }
  for (const SettingText::Entry& entry : *entries) ParseEntry(entry.key, entry.value);
  return true;
}

void SettingManager::ParseEntry(const std::string& name, std::string_view valueText) {
  const auto skip = [&](std::string_view why) {
    Log::Warning("Setting '{0}' in '{1}' is ignored: {2}.", name, m_FilePath, why);
  };
  if (name.empty()) return skip("the key is empty");
  // A later entry of the same key wins, as it does for the JSON parser.
  m_Values.erase(name);
  m_Foreign.erase(name);
  if (std::optional<std::string> tooDeep = Engine::JsonNesting::TooDeep(valueText)) return skip(*tooDeep);
  const Json value = Json::parse(valueText, nullptr, false);
  if (value.is_discarded()) return skip(Text::Format("'{0}' is no value JSON can hold", Excerpt(valueText)));
  if (value.is_boolean()) {
    m_Values.emplace(name, value.get<bool>());
  } else if (value.is_string()) {
    m_Values.emplace(name, value.get<std::string>());
  } else if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return skip("the integer is out of range");
    if (!InRange(name, static_cast<int>(number)))
      return skip(Text::Format("the integer {0} is out of range", number));
    m_Values.emplace(name, static_cast<int>(number));
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
      return skip("the integer is out of range");
    if (!InRange(name, static_cast<int>(number)))
      return skip(Text::Format("the integer {0} is out of range", number));
    m_Values.emplace(name, static_cast<int>(number));
  } else if (value.is_number_float()) {
    // The float nearest to the number; FLT_MAX written in its shortest form reads as a
    // double a little above it and still rounds back to it.
    const auto number = static_cast<float>(value.get<double>());
    if (!std::isfinite(number)) return skip("the real number is out of range");
    m_Values.emplace(name, number);
  } else {
    // A newer version's value (an object, a list, null): kept as it is for the next save.
    m_Foreign.emplace(name, value.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
}

bool SettingManager::InRange(std::string_view name, int value) const {
  const auto it = m_IntRanges.find(name);
  return it == m_IntRanges.end() || (value >= it->second.first && value <= it->second.second);
}

void SettingManager::SetIntRange(std::string_view name, int min, int max) {
  m_IntRanges[std::string(name)] = {min, max};
  const auto it = m_Values.find(name);
  if (it == m_Values.end()) return;
  const int* stored = std::get_if<int>(&it->second);
  if (stored == nullptr || InRange(name, *stored)) return;
  Log::Warning("Setting '{0}' in '{1}' is ignored: the integer {2} is outside {3}..{4}.", name, m_FilePath,
               *stored, min, max);
  m_Values.erase(it);
}

void SettingManager::MoveAside(std::string_view problem) {
  std::string aside;
  // Takes the first free number so that earlier copies survive: with ".corrupt-1" present, the
  // file goes to ".corrupt-2".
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

// [SECTION] Saving ------------------------------------------------------------------------

bool SettingManager::Save() {
  if (!m_Dirty) return true;
  // Said once when it began; the file is left as it is.
  if (m_SavingRefused || m_ReadPending) return false;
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
    TakeLock();
  }
  m_Dirty = false;
  m_LastSaveFailed = false;
  m_RetryBackoff = 0;
  return true;
}

bool SettingManager::SaveIfDirty() {
  if (m_ReadPending) RetryRead();
  if (!m_Dirty) return true;
  if (m_LastSaveFailed && --m_RetryWait > 0) return false;
  return Save();
}

std::string SettingManager::ToText() const {
  Json root = Json::object();
  for (const auto& [name, text] : m_Foreign) root[name] = Json::parse(text, nullptr, false);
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

// [SECTION] Reading and changing values ---------------------------------------------------

bool SettingManager::RemoveSetting(std::string_view name) {
  if (const auto foreign = m_Foreign.find(name); foreign != m_Foreign.end()) {
    m_Foreign.erase(foreign);
    MarkChanged(name);
    return true;
  }
  const auto it = m_Values.find(name);
  if (it == m_Values.end()) return false;
  m_Values.erase(it);
  MarkChanged(name);
  return true;
}

void SettingManager::RemoveAllSettings() {
  if (m_Values.empty() && m_Foreign.empty()) return;
  m_Values.clear();
  m_Foreign.clear();
  m_MismatchReported.clear();
  MarkChanged({});
}

std::vector<std::string> SettingManager::GetAllSettingNames() const {
  std::vector<std::string> names;
  names.reserve(m_Values.size());
  for (const auto& entry : m_Values) names.push_back(entry.first);
  return names;
}

// The pointer leads into the map, so it must not be used after the entry is removed.
const SettingManager::Value* SettingManager::Find(std::string_view name) const {
  const auto it = m_Values.find(name);
  return it == m_Values.end() ? nullptr : &it->second;
}

void SettingManager::ReportMismatch(std::string_view name, const Value& stored,
                                    std::string_view wanted) const {
  // One warning per name, however often a getter asks, until MarkChanged forgets it. The getters
  // are const, yet this record changes on a read.
  if (m_MismatchReported.find(name) != m_MismatchReported.end()) return;
  m_MismatchReported.emplace(name);
  Log::Warning("Setting '{0}' holds {1}, not {2}; the default is used.", name, TypeName(stored.index()),
               wanted);
}

// A missing name gives the default silently, a value of another type gives it with a warning.
// Nothing is converted: a stored integer 1 is not true.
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

// The only getter that accepts a second type. Integers beyond 16777216 may be rounded, as a float
// holds 24 significant bits: 16777217 comes back as 16777216.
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
  // JSON has no form for NaN or infinity; the writer would put null, which Parse skips, and the
  // setting would be lost on the next load.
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
  if (const auto foreign = m_Foreign.find(name); foreign != m_Foreign.end()) m_Foreign.erase(foreign);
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
  // Lets the next automatic save try at once instead of waiting. m_RetryBackoff is kept, so if
  // that attempt fails as well, the wait goes on growing.
  m_LastSaveFailed = false;
  // The new value may have another type, so a later mismatch deserves its own warning.
  const auto reported = m_MismatchReported.find(name);
  if (reported != m_MismatchReported.end()) m_MismatchReported.erase(reported);
}

}  // namespace Framework
