#pragma once

#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

/// An unload request for a scene that was not loaded. Fired (queued) by the scene manager.
class UnloadSceneFailureEventArgs final : public GameEventArgsOf<UnloadSceneFailureEventArgs> {
 public:
  std::string SceneAssetName;
  std::string ErrorMessage;
  void* UserData = nullptr;
};

}  // namespace Framework
