/*
 * Turns table ids into playback requests and keeps group mute and volume in step with the stored
 * settings. The play methods look up a row, fill the parameters from it or from fixed values, and
 * hand an asset path and a group name to the sound manager. Music alone has shared state: the
 * static serial id, which PlayMusic sets and StopMusic consumes. The state methods resolve their
 * group through FindGroup first, so an empty or unknown name ends in a warning and changes
 * nothing.
 */
#include "game/Sound/SoundExtension.h"

#include <cmath>
#include <string>

#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/PlaySoundParams.h"
#include "framework/sound/SoundManager.h"
#include "game/Base/AssetUtility.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/DataTable/DRMusic.h"
#include "game/DataTable/DRSound.h"
#include "game/DataTable/DRUISound.h"
#include "game/DataTable/DataTableUtility.h"

namespace Zavrin {

namespace {

// These names must match the groups that AddSoundGroups creates. MuteAll and UnderWaterSound spell
// some of them out as literals, so a rename has to reach those places too.
constexpr std::string_view MusicGroupName = "Music";
constexpr std::string_view WorldSoundGroupName = "Sound";
constexpr std::string_view UISoundGroupName = "UISound";
constexpr std::string_view TooltipSoundGroupName = "TooltipSound";
// One priority for every piece of music; for the other sounds it comes from the table row.
constexpr int MusicPriority = 64;

using AssetPath = std::string (*)(std::string_view assetName);

// Shared body of the four wave and compressed methods, which differ only in the group and in the
// function that builds the path. A missing row returns empty before the sound manager is asked for
// anything.
std::optional<int> PlayWorldSound(Framework::SoundManager& sound, int soundId, std::string_view group,
                                  AssetPath assetPath, Engine::Object* bindingEntity, void* userData) {
  const DRSound* row = DataTableUtility::GetData<DRSound>(soundId);
  if (row == nullptr) {
    Framework::Log::Warning("Can not load sound '{0}' from data table.", soundId);
    return std::nullopt;
  }
  Framework::PlaySoundParams params;
  params.priority = row->Priority();
  params.loop = row->Loop();
  params.volumeInSoundGroup = row->Volume();
  params.spatialBlend = row->SpatialBlend();
  // The row's MaxDistance stays with the row: the sound manager's default range applies.
  return sound.PlaySound(assetPath(row->AssetName()), group, 0, params, bindingEntity, userData);
}

// The group the state operations act on, or nullptr after saying why not.
Framework::SoundGroup* FindGroup(Framework::SoundManager& sound, std::string_view soundGroupName) {
  // An empty name gets its own message, as quoting it in the second warning would show nothing
  // useful.
  if (soundGroupName.empty()) {
    Framework::Log::Warning("Sound group is invalid.");
    return nullptr;
  }
  Framework::SoundGroup* group = sound.GetSoundGroup(soundGroupName);
  if (group == nullptr) Framework::Log::Warning("Sound group '{0}' is invalid.", soundGroupName);
  return group;
}

}  // namespace

// The stop comes before the row lookup, so an unknown id still ends the current music and leaves
// no serial id behind. Asking for the piece that is already playing is no special case: it fades
// out and starts again.
std::optional<int> SoundExtension::PlayMusic(Framework::SoundManager& sound, int musicId, void* userData) {
  // A new piece always replaces the old one, which fades out while the new one fades in.
  StopMusic(sound);
  const DRMusic* row = DataTableUtility::GetData<DRMusic>(musicId);
  if (row == nullptr) {
    Framework::Log::Warning("Can not load music '{0}' from data table.", musicId);
    return std::nullopt;
  }
  Framework::PlaySoundParams params;
  params.priority = MusicPriority;
  params.loop = true;
  params.volumeInSoundGroup = 1.0f;
  params.fadeInSeconds = FadeVolumeDuration;
  params.spatialBlend = 0.0f;
  // Remembered so that the next PlayMusic or StopMusic can end exactly this piece.
  s_MusicSerialId =
      sound.PlaySound(AssetUtility::GetMusicAsset(row->AssetName()), MusicGroupName, 0, params, userData);
  return s_MusicSerialId;
}

void SoundExtension::StopMusic(Framework::SoundManager& sound) {
  if (!s_MusicSerialId) return;
  // Music stopped from elsewhere (a scene change stops every sound) has already ended; the
  // sound manager ignores the request then.
  sound.StopSound(*s_MusicSerialId, FadeVolumeDuration);
  // Cleared at once, not when the fade ends: MusicSerialId() is already empty while the old piece
  // can still be heard for up to a second. A second StopMusic in that time returns early and
  // leaves the running fade alone.
  s_MusicSerialId.reset();
}

std::optional<int> SoundExtension::PlaySoundWav(Framework::SoundManager& sound, int soundId,
                                                Engine::Object* bindingEntity, void* userData) {
  return PlayWorldSound(sound, soundId, WorldSoundGroupName, &AssetUtility::GetSoundAsset, bindingEntity,
                        userData);
}

std::optional<int> SoundExtension::PlaySoundMp3(Framework::SoundManager& sound, int soundId,
                                                Engine::Object* bindingEntity, void* userData) {
  return PlayWorldSound(sound, soundId, WorldSoundGroupName, &AssetUtility::GetSoundAssetMp3, bindingEntity,
                        userData);
}

// Reads the same Sound table as the world sounds; only the group differs, so muting "Sound" does
// not change the mute state of tips.
std::optional<int> SoundExtension::PlayTooltipSoundWav(Framework::SoundManager& sound, int soundId,
                                                       Engine::Object* bindingEntity, void* userData) {
  return PlayWorldSound(sound, soundId, TooltipSoundGroupName, &AssetUtility::GetSoundAsset, bindingEntity,
                        userData);
}

std::optional<int> SoundExtension::PlayTooltipSoundMp3(Framework::SoundManager& sound, int soundId,
                                                       Engine::Object* bindingEntity, void* userData) {
  return PlayWorldSound(sound, soundId, TooltipSoundGroupName, &AssetUtility::GetSoundAssetMp3, bindingEntity,
                        userData);
}

// Priority and volume come from the row, while looping and spatial blend are fixed: an interface
// sound plays once and without a position in the world.
std::optional<int> SoundExtension::PlayUISound(Framework::SoundManager& sound, int uiSoundId,
                                               void* userData) {
  const DRUISound* row = DataTableUtility::GetData<DRUISound>(uiSoundId);
  if (row == nullptr) {
    Framework::Log::Warning("Can not load UI sound '{0}' from data table.", uiSoundId);
    return std::nullopt;
  }
  Framework::PlaySoundParams params;
  params.priority = row->Priority();
  params.loop = false;
  params.volumeInSoundGroup = row->Volume();
  params.spatialBlend = 0.0f;
  return sound.PlaySound(AssetUtility::GetUISoundAsset(row->AssetName()), UISoundGroupName, 0, params,
                         userData);
}

// An unknown group counts as muted, so a caller that copies the answer, as UnderWaterSound does,
// falls silent instead of playing on.
bool SoundExtension::IsMuted(Framework::SoundManager& sound, std::string_view soundGroupName) {
  const Framework::SoundGroup* group = FindGroup(sound, soundGroupName);
  return group == nullptr || group->GetMute();
}

// Goes through Mute for each group, so a group that is not found is skipped with a warning and the
// others still switch. With all three present the settings are saved three times.
void SoundExtension::MuteAll(Framework::SoundManager& sound, bool mute) {
  Mute(sound, "Sound", mute);
  Mute(sound, "UISound", mute);
  Mute(sound, "Music", mute);
}

// The group is looked up before the settings are touched, so a mistyped name never creates a
// stored key.
void SoundExtension::Mute(Framework::SoundManager& sound, std::string_view soundGroupName, bool mute) {
  Framework::SoundGroup* group = FindGroup(sound, soundGroupName);
  if (group == nullptr) return;
  group->SetMute(mute);
  Framework::SettingManager& settings = GameEntry::Setting();
  settings.SetBool(SettingKeys::Muted(soundGroupName), mute);
  settings.Save();
}

// A result of 0 can mean a silent group or one that was not found; only the warning tells them
// apart.
float SoundExtension::GetVolume(Framework::SoundManager& sound, std::string_view soundGroupName) {
  const Framework::SoundGroup* group = FindGroup(sound, soundGroupName);
  return group != nullptr ? group->GetVolume() : 0.0f;
}

void SoundExtension::SetVolume(Framework::SoundManager& sound, std::string_view soundGroupName,
                               float volume) {
  Framework::SoundGroup* group = FindGroup(sound, soundGroupName);
  if (group == nullptr) return;
  // Infinity is refused as well as NaN. Both the group's volume and the stored value then stay as
  // they were.
  if (!std::isfinite(volume)) {
    // A NaN would pass the group's clamp and silence it for good once stored.
    Framework::Log::Warning("Volume '{0}' of sound group '{1}' is not a number.", volume, soundGroupName);
    return;
  }
  group->SetVolume(volume);
  // The group keeps its volume within 0..1; the setting stores what the group now has, so the
  // next launch starts from the same volume.
  Framework::SettingManager& settings = GameEntry::Setting();
  // Read back from the group instead of storing the argument: a request for 1.5 leaves the group
  // at 1 and stores 1.
  settings.SetFloat(SettingKeys::Volume(soundGroupName), group->GetVolume());
  settings.Save();
}

}  // namespace Zavrin
