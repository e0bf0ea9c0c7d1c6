#pragma once

#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

/// A scene load that left nothing in the world. Fired (queued) by the scene manager.
class LoadSceneFailureEventArgs final : public GameEventArgsOf<LoadSceneFailureEventArgs> {
 public:
  std::string SceneAssetName;
  std::string ErrorMessage;  // the text also logged as an error
  void* UserData = nullptr;
};

}  // namespace Framework
