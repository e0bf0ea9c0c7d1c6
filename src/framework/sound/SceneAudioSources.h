#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class World;
}  // namespace Engine

namespace Framework {

class AudioBackend;
class ClipLoader;
class SoundGroup;

/// Plays the audio sources placed in scenes (an ambient loop on a scene object) through the same
/// backend as every other sound: a source that plays gets a voice once its clip has loaded, the
/// voice follows the source's volume and mute under its sound group's volume and mute (and its
/// object's position when the source is positional), and it stops when the source stops, is
/// switched off or goes. A clip that is not a loop stops its source when it ends.
class SceneAudioSources {
 public:
  SceneAudioSources(AudioBackend& backend, ClipLoader& clips);
  ~SceneAudioSources();
  SceneAudioSources(const SceneAudioSources&) = delete;
  SceneAudioSources& operator=(const SceneAudioSources&) = delete;

  /// Once a frame. `group` (may be null: full volume, not muted) sets the level of every source.
  void Update(Engine::World& world, const SoundGroup* group);
  /// Silences every source's voice at once (the next Update starts those that still play).
  void StopAll();
  /// Voices playing for sources now.
  std::size_t VoiceCount() const { return m_Voices.size(); }

 private:
  struct Voice {
    const Engine::AudioSource* source = nullptr;
    int voiceId = 0;
    float volume = 0.0f;
    bool mute = false;
    std::uint64_t seen = 0;  // the last update that found its source playing
  };

  void Start(Engine::AudioSource& source, float volume, bool mute);
  void Follow(Voice& voice, Engine::AudioSource& source, float volume, bool mute);

  AudioBackend& m_Backend;
  ClipLoader& m_Clips;
  std::vector<Voice> m_Voices;
  std::set<std::string, std::less<>> m_Loading;
  std::set<std::string, std::less<>> m_Failed;  // clips that did not load are not asked for again
  std::uint64_t m_Update = 0;
  // Loads may complete after this object is gone.
  std::shared_ptr<SceneAudioSources*> m_Self = std::make_shared<SceneAudioSources*>(this);
};

}  // namespace Framework
