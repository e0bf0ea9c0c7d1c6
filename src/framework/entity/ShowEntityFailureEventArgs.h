#pragma once

#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

/// A show request that showed nothing (unknown group or logic class, missing or broken
/// template). Fired at once (FireNow) by the entity manager.
class ShowEntityFailureEventArgs final : public GameEventArgsOf<ShowEntityFailureEventArgs> {
 public:
  int EntityId = 0;
  std::string EntityLogicTypeName;
  std::string EntityAssetName;
  std::string EntityGroupName;
  std::string ErrorMessage;  // what failed, naming it
  std::any UserData;         // the show request's

  void Clear() override { UserData.reset(); }
};

}  // namespace Framework
