#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "framework/base/Module.h"
#include "framework/io/FileIo.h"

namespace Framework {

/// The persistent settings: a map from a key ("Setting.PlayerLevel") to an integer, boolean,
/// real or text value, kept in memory and saved whole as one JSON object in a file.
///
/// A read names its default, returned when the key was never written or holds another type
/// (an integer read of a real or a text, for example; that is warned once per key). A real
/// read also accepts a stored integer. Saving replaces the file in one step (AtomicFile), so
/// a kill never leaves a half-written file, and a failed save keeps the last good file.
/// Changes are saved by Save, once a frame by the auto-save (at most one write a frame, see
/// SetAutoSave), and at Shutdown, so nothing written is lost when the process ends normally.
/// In a world the auto-save runs at the frame's end (SettingFrameEndSave), so a change made
/// anywhere in a frame, behaviours and routines included, is on disk when the frame is over;
/// without one it runs in the module's Update.
///
/// The file is the player's and is never turned against them: only a regular file (or a
/// missing one) is read, moved aside or replaced; anything else at the path is refused once and
/// left alone. Load takes an advisory lock ("<file>.lock") for the life of the manager; a second
/// game on the same file reads it but saves nothing. A file that exists but can not be read now
/// stays where it is and is read again later; saving waits for that read. Keys whose values
/// this version does not hold (objects, lists, null) are kept and written back unchanged.
class SettingManager : public Module {
 public:
  /// `filePath` empty: the store lives in memory only (Save and Load touch no file). The file
  /// is read only by Load. `io` must outlive the manager; nullptr is the real file system.
  explicit SettingManager(std::string filePath, FileIo* io = nullptr);
  /// Saves what is still unsaved (a change made after Shutdown).
  ~SettingManager() override;
  SettingManager(const SettingManager&) = delete;
  SettingManager& operator=(const SettingManager&) = delete;

  int Priority() const override { return ModulePriority::Passive; }
  std::string_view Name() const override { return "Setting"; }
  /// With auto-save on and no frame-end save attached, writes the file when something
  /// changed (SaveIfDirty).
  void Update(float dt, float realDt) override;
  /// The end of a frame: with auto-save on, writes the file when something changed.
  void EndOfFrame();
  /// Set by SettingFrameEndSave: the auto-save then waits for EndOfFrame instead of Update.
  void SetSavedAtFrameEnd(bool on) { m_SavedAtFrameEnd = on; }
  bool SavedAtFrameEnd() const { return m_SavedAtFrameEnd; }
  /// Saves unsaved changes.
  void Shutdown() override;

  /// "$XDG_CONFIG_HOME/zavrin/settings.json", else "$HOME/.config/zavrin/settings.json";
  /// empty when neither variable gives an absolute folder.
  static std::string DefaultFilePath();
  /// The same rule from the given variable values (nullptr or "" for an unset one).
  static std::string DefaultFilePath(const char* xdgConfigHome, const char* home);
  /// The advisory lock Load takes beside the file ("<file>.lock"); a front end whose other
  /// instances lock differently (a browser's tabs) learns from it which lock to ask about.
  static std::string LockPath(std::string_view filePath);

  const std::string& FilePath() const { return m_FilePath; }
  /// Where later loads and saves go (tests make calls fail); nullptr is the real file system.
  /// `io` must outlive the manager.
  void SetFileIo(FileIo* io) { m_Io = io != nullptr ? io : &FileIo::System(); }

  /// Replaces the store with the file's contents. No file yet: an empty store, true. A file
  /// that is not a JSON object is moved aside to "<file>.corrupt-<n>" (the first n not taken),
  /// warned about with both paths, and the store starts empty: false. A file that can not be
  /// read twice in a row is kept, warned about, and read again by the auto-save later (see
  /// ReadPending): false. Anything but a regular file at the path, or a file over MaxFileBytes,
  /// is an error and is never written: false. One entry the store can not hold (an integer out
  /// of range, 1e309, NaN, JSON nested too deep) is warned about and skipped.
  bool Load();
  /// The largest settings file read.
  static constexpr std::size_t MaxFileBytes = std::size_t{16} << 20;
  /// Saving is off for good: the path is not a regular file, or another game holds the file.
  bool SavingRefused() const { return m_SavingRefused; }
  /// The file exists but could not be read yet: the store plays on defaults and nothing is saved
  /// until a later read succeeds. That read's values then replace the ones played with.
  bool ReadPending() const { return m_ReadPending; }

  /// Integers read from the file under `name` must lie in [min, max]: a stored value outside is
  /// dropped with a warning, now and at later loads. Writes are the game's own and stay as they
  /// are (the state checks of a bot run catch a wrong one).
  void SetIntRange(std::string_view name, int min, int max);
  /// Writes the file when something changed since the last successful save. True when the
  /// file holds the current values afterwards; false (with an error logged) when writing
  /// failed, in which case the changes stay unsaved and the old file stays as it was.
  bool Save();
  /// Save, except that after a failed save it does not retry every frame: it waits for the
  /// next change, or for RetryFrames calls (doubling after each failure, up to
  /// MaxRetryFrames), so a full disk that frees up still gets the unsaved progress without
  /// anything else changing. Save and Shutdown always try.
  bool SaveIfDirty();
  /// Auto-save calls (frames) between the first failed save and the next try.
  static constexpr int RetryFrames = 60;
  static constexpr int MaxRetryFrames = 60 * 64;
  /// Something changed since the last successful save (or load).
  bool IsDirty() const { return m_Dirty; }
  /// Files written by this manager so far.
  std::size_t SaveCount() const { return m_SaveCount; }
  /// On by default: changes are saved in the frame they happen.
  void SetAutoSave(bool on) { m_AutoSave = on; }
  bool AutoSave() const { return m_AutoSave; }

  bool HasSetting(std::string_view name) const { return m_Values.find(name) != m_Values.end(); }
  /// False when there was no such key.
  bool RemoveSetting(std::string_view name);
  void RemoveAllSettings();
  std::size_t Count() const { return m_Values.size(); }
  /// Every key, sorted.
  std::vector<std::string> GetAllSettingNames() const;

  bool GetBool(std::string_view name, bool defaultValue = false) const;
  int GetInt(std::string_view name, int defaultValue = 0) const;
  float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view name, std::string_view defaultValue = {}) const;

  /// A write replaces the key's value and type. An empty key, or a real that is not finite,
  /// is refused with a warning.
  void SetBool(std::string_view name, bool value);
  void SetInt(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetString(std::string_view name, std::string_view value);

  /// The JSON text a save writes: keys sorted, two-space indents, a final newline.
  std::string ToText() const;

 private:
  using Value = std::variant<int, bool, float, std::string>;

  const Value* Find(std::string_view name) const;
  void Set(std::string_view name, Value value);
  void MarkChanged(std::string_view name);
  /// Warns (once per key until it changes) that a read found another type.
  void ReportMismatch(std::string_view name, const Value& stored, std::string_view wanted) const;
  /// Reads the JSON object; false with `reason` when the text is not one.
  bool Parse(const std::string& text, std::string& reason);
  /// One entry of the file into the store (or kept aside as foreign JSON), or a warning.
  void ParseEntry(const std::string& name, std::string_view valueText);
  bool InRange(std::string_view name, int value) const;
  void MoveAside(std::string_view problem);
  /// The read of Load; false when the store must start from defaults.
  bool ReadFile();
  /// Another read after a failed one, by the auto-save, with the save's back-off.
  void RetryRead();
  void TakeLock();
  /// Saving is off for good, reported once as an error.
  void RefuseSaving(std::string_view why);

  std::string m_FilePath;
  FileIo* m_Io;
  std::map<std::string, Value, std::less<>> m_Values;
  /// Entries this version does not read, as compact JSON text, written back by every save.
  std::map<std::string, std::string, std::less<>> m_Foreign;
  std::map<std::string, std::pair<int, int>, std::less<>> m_IntRanges;
  mutable std::set<std::string, std::less<>> m_MismatchReported;
  std::size_t m_SaveCount = 0;
  bool m_Dirty = false;
  bool m_LastSaveFailed = false;
  int m_RetryBackoff = 0;  // frames to wait after the latest failure; 0 after a success
  int m_RetryWait = 0;     // frames still to wait before the auto-save tries again
  bool m_AutoSave = true;
  bool m_SavedAtFrameEnd = false;
  bool m_SavingRefused = false;
  bool m_ReadPending = false;
  int m_ReadBackoff = 0;  // frames between read attempts while ReadPending
  int m_ReadWait = 0;
  int m_Lock = -1;  // the held lock, or -1
};

}  // namespace Framework
