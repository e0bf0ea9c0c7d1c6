#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Engine {

/// The settings of a sound placed on an object.
struct AudioSourceSettings {
  std::string clip;     // asset path of the sound, "" = none
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;    // plays whenever the object becomes active (with a clip)
  float spatialBlend = 0.0f;  // 0 = flat 2D, 1 = fully positioned in 3D
  float minDistance = 1.0f;   // world units of full volume
  float maxDistance = 500.0f;
};

/// A sound on an object. Only the state lives here; the sound output finds it in the world's
/// AudioSourceList, plays what it says (headless runs through a recording backend) and stops a
/// finished clip through Stop.
class AudioSource : public Component {
 public:
  explicit AudioSource(const AudioSourceSettings& settings = {}) : m_Settings(settings) {}
  std::string_view TypeName() const override { return "AudioSource"; }

  AudioSourceSettings& GetSettings() { return m_Settings; }
  const AudioSourceSettings& GetSettings() const { return m_Settings; }
  const std::string& GetClip() const { return m_Settings.clip; }
  void SetClip(std::string clip) { m_Settings.clip = std::move(clip); }
  bool GetMute() const { return m_Settings.mute; }
  void SetMute(bool mute) { m_Settings.mute = mute; }
  float GetVolume() const { return m_Settings.volume; }
  /// Clamped to 0..1.
  void SetVolume(float volume);

  /// Starts the clip from its beginning; nothing without a clip.
  void Play();
  void Stop() { m_Playing = false; }
  bool IsPlaying() const { return m_Playing; }

 protected:
  void OnAdded() override;
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override;

 private:
  AudioSourceSettings m_Settings;
  bool m_Playing = false;
};

}  // namespace Engine
