#pragma once

#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

/// Progress of a scene load, fired at each step. Progress runs from 0 to 0.9 while the file and its
/// dependencies are read; the rest is building the objects, which ends with the success event. Fired (queued)
/// by the scene manager.
class LoadSceneUpdateEventArgs final : public GameEventArgsOf<LoadSceneUpdateEventArgs> {
 public:
  std::string SceneAssetName;
  float Progress = 0.0f;
  void* UserData = nullptr;
};

}  // namespace Framework
