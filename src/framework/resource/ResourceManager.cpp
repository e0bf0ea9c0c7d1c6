/*
 * Loads files below the asset root, either at once or through a queue that the frame update
 * drains. Queued work is stamped with the frame it was requested in and runs in the first update
 * of a later frame. Both ways share one read step, which resolves the path, reads the bytes and
 * checks texts. Root and variant are looked up when that step runs, so changing them also affects
 * loads already queued.
 */
#include "framework/resource/ResourceManager.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "framework/event/EventPool.h"
#include "framework/io/AtomicFile.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceInitCompleteEventArgs.h"
#include "framework/resource/Utf8.h"

namespace Framework {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The variant becomes part of a file name, so separators and dots are refused. An empty name
// passes, which lets a caller go back to the plain files.
bool IsVariantName(std::string_view variant) {
  return std::all_of(variant.begin(), variant.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

}  // namespace

std::string_view LoadResourceStatusName(LoadResourceStatus status) {
  switch (status) {
    case LoadResourceStatus::NotExist: return "NotExist";
    case LoadResourceStatus::Refused: return "Refused";
    case LoadResourceStatus::NotReady: return "NotReady";
    case LoadResourceStatus::ReadError: return "ReadError";
    case LoadResourceStatus::AssetError: return "AssetError";
  }
  return "Unknown";
}

ResourceManager::ResourceManager() : ResourceManager(AssetRoot::FindDefault()) {}

ResourceManager::ResourceManager(const std::filesystem::path& assetRoot) : m_Io(&FileIo::System()) {
  SetAssetRoot(assetRoot);
}

void ResourceManager::SetAssetRoot(const std::filesystem::path& folder) {
  m_Root = folder.empty() ? AssetRoot() : AssetRoot(folder);
}

void ResourceManager::SetCurrentVariant(std::string_view variant) {
  if (!IsVariantName(variant)) {
    Log::Warning("Resource variant '{0}' is invalid; keeping '{1}'.", variant, m_Variant);
    return;
  }
  m_Variant = std::string(variant);
}

// Stamps and updates are compared with each other, so both must take their frame number from here.
std::int64_t ResourceManager::CurrentFrame() const {
  return m_Clock != nullptr ? m_Clock->frameCount : m_UpdateCount;
}

void ResourceManager::Enqueue(std::function<void(float)> complete) {
  m_Pending.push_back(Pending{CurrentFrame(), 0.0f, std::move(complete)});
}

void ResourceManager::InitResources(std::function<void()> onComplete) {
  Enqueue([this, onComplete = std::move(onComplete)](float) {
    std::error_code ec;
    if (!m_Root.IsSet() || !std::filesystem::is_directory(m_Root.Folder(), ec)) {
      Log::Error("Asset root '{0}' is not a folder; no asset can be loaded.", m_Root.Folder().string());
    }
    // A missing root is only logged: the start still completes, and the flag is set before the
    // callback and the event are reached.
    m_InitComplete = true;
    if (onComplete) onComplete();
    if (m_Events != nullptr) m_Events->Fire(this, m_Events->Acquire<ResourceInitCompleteEventArgs>());
  });
}

void ResourceManager::LoadAsset(std::string_view path, LoadAssetCallbacks callbacks, void* userData,
                                AssetKind kind) {
  // The path is copied because the caller's view may be gone by the time the queue runs.
  Enqueue([this, path = std::string(path), callbacks = std::move(callbacks), userData, kind](float elapsed) {
    ReadResult result = Read(path, kind);
    if (result.ok) {
      if (callbacks.success) callbacks.success(path, result.data, elapsed, userData);
    } else if (callbacks.failure) {
      callbacks.failure(path, result.status, result.message, userData);
    }
  });
}

void ResourceManager::Update(float /*dt*/, float realDt) {
  // Counted before the frame is read, so without a clock a request made since the last update,
  // stamped 5, is due now at 6.
  ++m_UpdateCount;
  const std::int64_t frame = CurrentFrame();
  // Callbacks may start further loads: take the due ones out first so those wait a frame.
  std::vector<Pending> due;
  // Requests of the current frame stay in front and older ones move behind the split; the
  // partition is stable, so both groups keep the order of the requests.
  auto split = std::stable_partition(m_Pending.begin(), m_Pending.end(),
                                     [frame](const Pending& p) { return p.frame >= frame; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(m_Pending.end()));
  m_Pending.erase(split, m_Pending.end());
  // Runs before the callbacks, so a load they start begins at zero and is not charged this frame's
  // time.
  for (Pending& p : m_Pending) p.elapsed += realDt;
  for (Pending& p : due) p.complete(p.elapsed + realDt);
}

ResourceManager::ReadResult ResourceManager::Read(std::string_view path, AssetKind kind) const {
  ReadResult out;
  AssetRoot::Resolved resolved = m_Root.Resolve(path, m_Variant);
  if (!resolved.ok) {
    out.status = resolved.status;
    out.message = std::move(resolved.message);
    return out;
  }
  const int injected = m_ReadFault ? m_ReadFault(resolved.file) : 0;
  AtomicFile::Result read;
  if (injected != 0) {
    read = AtomicFile::Result{injected, Text::Format("reading '{0}' failed: {1}", resolved.file.string(),
                                                     AtomicFile::ErrorText(injected))};
  } else {
    read = AtomicFile::Read(*m_Io, resolved.file.string(), out.data);
  }
  if (!read.Ok()) {
    out.status = LoadResourceStatus::ReadError;
    out.message = Text::Format("Can not read asset '{0}': {1}.", path, read.message);
    out.data.clear();
    return out;
  }
  if (kind == AssetKind::Text) {
    // Only texts lose the mark; binary data keeps these three bytes.
    if (std::string_view(out.data).starts_with(ByteOrderMark)) out.data.erase(0, ByteOrderMark.size());
    if (!Utf8::IsValidText(out.data)) {
      out.status = LoadResourceStatus::AssetError;
      out.message = Text::Format("Asset '{0}' is not a UTF-8 text.", path);
      out.data.clear();
      return out;
    }
  }
  out.ok = true;
  return out;
}

// Only resolves the path; a file found here can still fail when it is read or turn out not to be
// UTF-8.
bool ResourceManager::HasAsset(std::string_view path) const { return m_Root.Resolve(path, m_Variant).ok; }

// Reads at once, without the queue. `error` is written only on failure and keeps its old content
// otherwise.
std::optional<std::string> ResourceManager::ReadText(std::string_view path, std::string* error) {
  ReadResult result = Read(path, AssetKind::Text);
  if (!result.ok) {
    if (error != nullptr) *error = std::move(result.message);
    return std::nullopt;
  }
  return std::move(result.data);
}

}  // namespace Framework
