#pragma once

#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

/// A scene finished loading: its objects are in the world. Fired (queued) by the scene manager.
class LoadSceneSuccessEventArgs final : public GameEventArgsOf<LoadSceneSuccessEventArgs> {
 public:
  std::string SceneAssetName;
  float Duration = 0.0f;  // real seconds from the request to the end of the load
  void* UserData = nullptr;
};

}  // namespace Framework
