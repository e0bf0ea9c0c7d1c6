#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/audio/VoiceMixLevels.h"
#include "framework/sound/AudioBackend.h"

namespace Zavrin::Web {

/// Sound in the page through Web Audio (audio.js): clips decoded by the browser, one source
/// a voice with its own left and right levels, volumes and mute as the sound manager says.
/// Browsers let a page make sound only after a touch or key: until then voices run silently
/// on the clock (a loop started at the menu is heard from where it has got to), with no error.
/// When a voice ends is the game's business, so it is kept here as the headless backend keeps
/// it: its clip's length (read from the file's headers) of the real time Update hands over, so
/// a run in the page goes through the same states as the program.
class WebAudioBackend final : public Framework::AudioBackend {
 public:
  WebAudioBackend();
  ~WebAudioBackend() override;
  WebAudioBackend(const WebAudioBackend&) = delete;
  WebAudioBackend& operator=(const WebAudioBackend&) = delete;

  bool HasClip(std::string_view clipPath) const override;
  /// Takes WAV, Ogg and MP3 files at once (the browser decodes them out of line; a file it
  /// can not decode after all is reported in the console and its voices stay silent).
  bool LoadClip(std::string_view clipPath, std::string_view bytes, std::string* error) override;
  int PlayVoice(std::string_view clipPath, const Framework::VoiceParams& params) override;
  void StopVoice(int voiceId) override;
  void PauseVoice(int voiceId) override;
  void ResumeVoice(int voiceId) override;
  void SetVoiceVolume(int voiceId, float volume) override;
  void SetVoiceMute(int voiceId, bool mute) override;
  void SetVoicePosition(int voiceId, const Engine::Vec3& position) override;
  bool IsVoicePlaying(int voiceId) const override;
  void SetListener(const Engine::Vec3& position, const Engine::Vec3& forward) override;
  void Update(float realDt) override;

 private:
  struct Clip {
    int id = 0;                   // the page's clip number
    std::optional<float> length;  // seconds; unknown: plays until stopped
  };
  struct Voice {
    int clip = 0;
    std::optional<float> length;
    Framework::VoiceParams params;
    float elapsed = 0.0f;  // real seconds played, paused time not counted
    bool paused = false;
  };
  void Apply(int voiceId, const Voice& voice) const;

  std::map<std::string, Clip, std::less<>> m_Clips;
  std::map<int, Voice> m_Voices;
  App::ListenerPose m_Listener;
  int m_NextClip = 1;
  int m_NextVoice = 1;
};

}  // namespace Zavrin::Web
