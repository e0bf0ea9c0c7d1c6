#pragma once

#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

/// Base of the events that report an asset read and built into something (a data table, the
/// configuration, a dictionary): the request's path, its time and its user data.
template <class Derived>
class LoadAssetSuccessEventArgsOf : public GameEventArgsOf<Derived> {
 public:
  std::string AssetName;     // the path as requested
  float Duration = 0.0f;     // real seconds from the request to the outcome
  void* UserData = nullptr;  // the request's
};

}  // namespace Framework
