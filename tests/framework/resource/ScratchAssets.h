#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event/EventPool.h"
#include "framework/resource/ResourceManager.h"

namespace Framework::Testing {

/// A scratch asset root on disk (removed with the object), a resource manager reading it and an
/// event pool. Frame() runs the two as the frame's framework phase does: finished loads queue
/// their events, then the pool delivers them.
class ScratchAssets {
 public:
  ScratchAssets() : m_Folder(MakeFolder()), resources(m_Folder / "Assets") {}
  ~ScratchAssets() {
    std::error_code ec;
    std::filesystem::remove_all(m_Folder, ec);
  }
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  /// Writes `bytes` to `path` under the root, creating folders.
  void Write(std::string_view path, std::string_view bytes) const {
    const std::filesystem::path file = m_Folder / "Assets" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void Frame() {
    resources.Update(0.02f, 0.02f);
    events.Update(0.02f, 0.02f);
  }

 private:
  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zavrin-assets-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch folder";
    std::filesystem::create_directories(std::filesystem::path(pattern) / "Assets");
    return pattern;
  }

  std::filesystem::path m_Folder;

 public:
  EventPool events;  // before the resources: pending loads point at it
  ResourceManager resources;
};

/// One load outcome as its event told it.
struct LoadOutcome {
  bool ok = false;
  std::string assetName;
  std::string errorMessage;  // failures only
  void* userData = nullptr;
};

/// Keeps every success and failure event of one kind of load, in delivery order.
template <class Success, class Failure>
class LoadOutcomeRecorder {
 public:
  explicit LoadOutcomeRecorder(EventPool& events) {
    events.Subscribe(Success::EventId, this, &LoadOutcomeRecorder::OnSuccess);
    events.Subscribe(Failure::EventId, this, &LoadOutcomeRecorder::OnFailure);
  }
  void OnSuccess(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const Success&>(e);
    outcomes.push_back(LoadOutcome{true, args.AssetName, {}, args.UserData});
  }
  void OnFailure(const void*, const GameEventArgs& e) {
    const auto& args = static_cast<const Failure&>(e);
    outcomes.push_back(LoadOutcome{false, args.AssetName, args.ErrorMessage, args.UserData});
  }

  std::vector<LoadOutcome> outcomes;
};

}  // namespace Framework::Testing
