#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event/EventPool.h"
#include "framework/resource/ResourceManager.h"
#include "support/ScratchFolder.h"

namespace Framework::Testing {

/// A scratch asset root on disk (removed with the object), a resource manager reading it and an
/// event pool. Frame() runs the two as the frame's framework phase does: finished loads queue
/// their events, then the pool delivers them.
class ScratchAssets {
 public:
  ScratchAssets() : resources(MakeRoot(m_Folder)) {}

  /// Writes `bytes` to `path` under the root, creating folders.
  void Write(std::string_view path, std::string_view bytes) const {
    m_Folder.Write(std::filesystem::path("Assets") / path, bytes);
  }
  void Frame() {
    resources.Update(0.02f, 0.02f);
    events.Update(0.02f, 0.02f);
  }

 private:
  static std::filesystem::path MakeRoot(const ::Testing::ScratchFolder& folder) {
    std::filesystem::create_directories(folder / "Assets");
    return folder / "Assets";
  }

  ::Testing::ScratchFolder m_Folder{"zavrin-assets"};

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
