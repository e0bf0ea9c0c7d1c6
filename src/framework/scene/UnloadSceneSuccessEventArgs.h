#pragma once

#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

/// A scene's objects were destroyed and it is no longer loaded. Fired (queued) by the scene manager.
class UnloadSceneSuccessEventArgs final : public GameEventArgsOf<UnloadSceneSuccessEventArgs> {
 public:
  std::string SceneAssetName;
  void* UserData = nullptr;
};

}  // namespace Framework
