#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "framework/sound/AudioBackend.h"

namespace Zavrin::Desktop {

/// The desktop's sound output on SDL_mixer: clips decoded once, one mixer channel per voice
/// (music included, so two pieces can cross-fade), volumes and mute as the sound manager
/// says. Open may fail (no audio device); the game then runs silent with the null backend.
class MixerAudioBackend final : public Framework::AudioBackend {
 public:
  /// Mixer channels: every sound group's voices at once, with room to spare.
  static constexpr int kChannelCount = 32;

  MixerAudioBackend();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  /// Opens the audio device (44.1 kHz stereo); false with the reason when there is none.
  /// Opening an open backend does nothing.
  bool Open(std::string* error);
  bool IsOpen() const;

  /// Where 3D voices are heard from; the sound manager passes the main camera.
  void SetListenerPosition(const Engine::Vec3& position);
  /// The way the listener looks, for panning 3D voices left or right (+Z until told).
  void SetListenerForward(const Engine::Vec3& forward);
  void SetListener(const Engine::Vec3& position, const Engine::Vec3& forward) override;

  bool HasClip(std::string_view clipPath) const override;
  bool LoadClip(std::string_view clipPath, std::string_view bytes, std::string* error) override;
  int PlayVoice(std::string_view clipPath, const Framework::VoiceParams& params) override;
  void StopVoice(int voiceId) override;
  void PauseVoice(int voiceId) override;
  void ResumeVoice(int voiceId) override;
  void SetVoiceVolume(int voiceId, float volume) override;
  void SetVoiceMute(int voiceId, bool mute) override;
  void SetVoicePosition(int voiceId, const Engine::Vec3& position) override;
  bool IsVoicePlaying(int voiceId) const override;
  void Update(float realDt) override;

  /// The mixer channel a playing voice holds, or -1: for diagnostics and tests that ask
  /// SDL_mixer directly what it was told.
  int ChannelOfVoice(int voiceId) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace Zavrin::Desktop
