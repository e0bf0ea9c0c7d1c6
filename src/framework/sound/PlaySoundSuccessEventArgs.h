#pragma once

#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

/// A play request whose sound started. Fired (queued) by the sound manager.
class PlaySoundSuccessEventArgs final : public GameEventArgsOf<PlaySoundSuccessEventArgs> {
 public:
  int SerialId = 0;
  std::string SoundAssetName;  // the clip's asset path
  std::string SoundGroupName;
  float Duration = 0.0f;  // real seconds from the request to the start
  void* UserData = nullptr;
};

}  // namespace Framework
