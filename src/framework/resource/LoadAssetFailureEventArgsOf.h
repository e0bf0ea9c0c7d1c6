#pragma once

#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

/// Base of the events that report an asset that could not be read or not be built from.
template <class Derived>
class LoadAssetFailureEventArgsOf : public GameEventArgsOf<Derived> {
 public:
  std::string AssetName;     // the path as requested
  std::string ErrorMessage;  // what failed, naming the asset
  void* UserData = nullptr;  // the request's
};

}  // namespace Framework
