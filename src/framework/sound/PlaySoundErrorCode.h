#pragma once

#include <string_view>

namespace Framework {

/// Why a play request produced no sound.
enum class PlaySoundErrorCode {
  SoundGroupMissing,  // no group of that name
  AssetLoadFailure,   // the clip file could not be read or decoded
  LowerPriority,      // every agent plays a sound of higher priority
  SamePriority,       // the group keeps sounds of the same priority from being replaced
  BackendFailure,     // the mixer refused to start the voice
};

/// "SoundGroupMissing" and so on, for messages.
std::string_view ToString(PlaySoundErrorCode code);

}  // namespace Framework
