#pragma once

#include <string>

#include "framework/event/GameEventArgs.h"
#include "framework/sound/PlaySoundErrorCode.h"

namespace Framework {

/// A play request that produced no sound, with the reason. Fired (queued) by the sound manager.
class PlaySoundFailureEventArgs final : public GameEventArgsOf<PlaySoundFailureEventArgs> {
 public:
  int SerialId = 0;
  std::string SoundAssetName;
  std::string SoundGroupName;
  PlaySoundErrorCode ErrorCode = PlaySoundErrorCode::AssetLoadFailure;
  std::string ErrorMessage;  // the text also logged as a warning
  void* UserData = nullptr;
};

}  // namespace Framework
