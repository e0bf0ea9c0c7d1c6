#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Object;
}
namespace Framework {
class SoundManager;
}

namespace Zavrin {

/// Every sound of the game goes through here: a table id becomes an asset path and playback
/// settings for the sound manager, one piece of music plays at a time, and every mute or volume
/// change of a group is mirrored into the settings ("Setting.<Group>Muted",
/// "Setting.<Group>Volume") and saved at once. Rows come from GameEntry::DataTable(), settings
/// from GameEntry::Setting(). Failures are warned about; nothing throws.
class SoundExtension {
 public:
  SoundExtension() = delete;

  /// Fade of music starting and stopping, in seconds.
  static constexpr float FadeVolumeDuration = 1.0f;

  /// Stops the current music (fading out) and starts music `musicId` of the Music table,
  /// looping and fading in. Empty, with no music playing, when the table has no such row.
  static std::optional<int> PlayMusic(Framework::SoundManager& sound, int musicId, void* userData = nullptr);
  /// Fades the current music out; nothing when none was started or it was already stopped.
  static void StopMusic(Framework::SoundManager& sound);
  /// Serial id of the music started last and not stopped since; empty when none.
  static std::optional<int> MusicSerialId() { return s_MusicSerialId; }

  /// A world sound of the Sound table as a wave file, in the group "Sound". With a binding
  /// object the sound follows it (and stops when the object goes).
  static std::optional<int> PlaySoundWav(Framework::SoundManager& sound, int soundId,
                                         Engine::Object* bindingEntity = nullptr, void* userData = nullptr);
  /// The same sound in its compressed form.
  static std::optional<int> PlaySoundMp3(Framework::SoundManager& sound, int soundId,
                                         Engine::Object* bindingEntity = nullptr, void* userData = nullptr);
  /// A sound of the Sound table for a tip, in the group "TooltipSound": wave and compressed form.
  static std::optional<int> PlayTooltipSoundWav(Framework::SoundManager& sound, int soundId,
                                                Engine::Object* bindingEntity = nullptr,
                                                void* userData = nullptr);
  static std::optional<int> PlayTooltipSoundMp3(Framework::SoundManager& sound, int soundId,
                                                Engine::Object* bindingEntity = nullptr,
                                                void* userData = nullptr);
  /// A sound of the UISound table, in the group "UISound".
  static std::optional<int> PlayUISound(Framework::SoundManager& sound, int uiSoundId,
                                        void* userData = nullptr);

  /// The group's mute state; true for an empty or unknown group (after a warning).
  static bool IsMuted(Framework::SoundManager& sound, std::string_view soundGroupName);
  /// Mutes or unmutes the group and stores that as "Setting.<Group>Muted".
  static void Mute(Framework::SoundManager& sound, std::string_view soundGroupName, bool mute);
  /// The sound switch of the menu and the pause screen: mutes or unmutes music, world sounds
  /// and UI sounds together (tips keep their voice), each stored as Mute stores it.
  static void MuteAll(Framework::SoundManager& sound, bool mute);
  /// The group's volume; 0 for an empty or unknown group (after a warning).
  static float GetVolume(Framework::SoundManager& sound, std::string_view soundGroupName);
  /// Sets the group's volume (kept within 0..1) and stores it as "Setting.<Group>Volume".
  static void SetVolume(Framework::SoundManager& sound, std::string_view soundGroupName, float volume);

 private:
  static inline std::optional<int> s_MusicSerialId;
};

}  // namespace Zavrin
