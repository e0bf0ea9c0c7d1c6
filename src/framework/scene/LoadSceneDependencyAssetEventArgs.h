#pragma once

#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

/// One dependency asset named by a scene was read. Fired (queued) by the scene manager.
class LoadSceneDependencyAssetEventArgs final : public GameEventArgsOf<LoadSceneDependencyAssetEventArgs> {
 public:
  std::string SceneAssetName;
  std::string DependencyAssetName;
  int LoadedCount = 0;  // dependencies read so far, this one included
  int TotalCount = 0;
  void* UserData = nullptr;
};

}  // namespace Framework
