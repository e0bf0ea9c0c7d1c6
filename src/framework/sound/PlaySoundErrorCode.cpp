/*
 * Gives each play error code its enumerator's spelling.
 */
#include "framework/sound/PlaySoundErrorCode.h"

namespace Framework {

std::string_view ToString(PlaySoundErrorCode code) {
  // Without a default label, compilers can warn about an enumerator that has no case here.
  switch (code) {
    case PlaySoundErrorCode::SoundGroupMissing: return "SoundGroupMissing";
    case PlaySoundErrorCode::AssetLoadFailure: return "AssetLoadFailure";
    case PlaySoundErrorCode::LowerPriority: return "LowerPriority";
    case PlaySoundErrorCode::SamePriority: return "SamePriority";
    case PlaySoundErrorCode::BackendFailure: return "BackendFailure";
  }
  return "Unknown";
}

}  // namespace Framework
