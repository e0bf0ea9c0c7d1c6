#pragma once

#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

/// An open request that opened nothing (unknown group, missing or broken layout, unknown
/// logic class). Fired at once (FireNow) by the UI manager, after the error is logged.
class OpenUIFormFailureEventArgs final : public GameEventArgsOf<OpenUIFormFailureEventArgs> {
 public:
  int SerialId = 0;
  std::string UIFormAssetName;
  std::string UIGroupName;
  bool PauseCoveredUIForm = false;
  std::string ErrorMessage;  // the text also logged as an error
  std::any UserData;         // the open request's

  void Clear() override { UserData.reset(); }
};

}  // namespace Framework
