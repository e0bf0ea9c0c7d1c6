#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "framework/base/AssetReader.h"
#include "framework/base/Module.h"
#include "framework/io/FileIo.h"
#include "framework/resource/AssetRoot.h"
#include "framework/resource/LoadAssetCallbacks.h"

namespace Framework {

class EventPool;

/// Files under the asset root (see AssetRoot for the path and variant rules), read now
/// (ReadText, for managers that build things from assets) or loaded for the game: LoadAsset
/// returns at once and its success or failure callback runs in a later frame's Update, so a
/// procedure that starts loads in its enter hook sees the outcomes only from the next frame on.
class ResourceManager : public Module, public AssetReader {
 public:
  /// errno to fail a read of `file` with (EIO, EACCES ...), or 0 to read it normally.
  using ReadFaultHook = std::function<int(const std::filesystem::path& file)>;

  /// Root: the `Assets` folder beside the executable or in the source tree
  /// (AssetRoot::FindDefault).
  ResourceManager();
  explicit ResourceManager(const std::filesystem::path& assetRoot);

  /// Where the resource start is announced (ResourceInitCompleteEventArgs, queued); nullptr for
  /// nowhere. The pool must outlive the manager.
  void SetEventPool(EventPool* events) { m_Events = events; }

  int Priority() const override { return ModulePriority::Resource; }
  std::string_view Name() const override { return "Resource"; }
  /// Completes the loads (and the resource start) requested in earlier frames, in request order.
  void Update(float dt, float realDt) override;

  /// Replaces the root (the --assets option); loads still waiting read from the new one.
  void SetAssetRoot(const std::filesystem::path& folder);
  const std::filesystem::path& AssetRootFolder() const { return m_Root.Folder(); }

  /// "zh-cn", "en-us" ...; empty for none. A variant with anything but letters, digits, '-' and
  /// '_' is refused with a warning and the current one stays.
  void SetCurrentVariant(std::string_view variant);
  const std::string& CurrentVariant() const { return m_Variant; }

  /// The resource start: in a later frame's Update `onComplete` runs and, with an event pool,
  /// ResourceInitCompleteEventArgs is fired. A missing asset root is logged as an error (every
  /// load will then fail with NotReady) and the start still completes.
  void InitResources(std::function<void()> onComplete = {});
  bool IsResourceInitComplete() const { return m_InitComplete; }

  /// Starts a load; exactly one of the callbacks runs later with `userData`.
  void LoadAsset(std::string_view path, LoadAssetCallbacks callbacks, void* userData = nullptr,
                 AssetKind kind = AssetKind::Text);
  /// Loads requested and not yet completed.
  std::size_t PendingCount() const { return m_Pending.size(); }

  /// Whether `path` names a readable file inside the root (variant included).
  bool HasAsset(std::string_view path) const;

  /// AssetReader: the text now, or nullopt with the reason in `error`.
  std::optional<std::string> ReadText(std::string_view path, std::string* error) override;

  /// Frames are counted by this clock when set (the world's), else by Update calls.
  void SetFrameClock(const Engine::Time* time) { m_Clock = time; }
  /// Tests inject I/O failures here; empty for none.
  void SetReadFaultHook(ReadFaultHook hook) { m_ReadFault = std::move(hook); }
  /// Where asset files are read through (whole files: open, size, reads, close; a read that
  /// ends before the file's size fails as a short read). nullptr is the real file system;
  /// tests hand one that fails chosen calls. `io` must outlive the manager.
  void SetFileIo(FileIo* io) { m_Io = io != nullptr ? io : &FileIo::System(); }

 private:
  struct Pending {
    std::int64_t frame = 0;  // frame of the request: completes in a later one
    float elapsed = 0.0f;    // real seconds since the request
    std::function<void(float elapsed)> complete;
  };
  struct ReadResult {
    bool ok = false;
    std::string data;
    LoadResourceStatus status = LoadResourceStatus::NotExist;
    std::string message;
  };

  std::int64_t CurrentFrame() const;
  void Enqueue(std::function<void(float)> complete);
  ReadResult Read(std::string_view path, AssetKind kind) const;

  AssetRoot m_Root;
  std::string m_Variant;
  std::vector<Pending> m_Pending;
  std::int64_t m_UpdateCount = 0;
  const Engine::Time* m_Clock = nullptr;
  EventPool* m_Events = nullptr;
  ReadFaultHook m_ReadFault;
  FileIo* m_Io = nullptr;
  bool m_InitComplete = false;
};

}  // namespace Framework
