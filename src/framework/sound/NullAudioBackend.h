#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/sound/AudioBackend.h"

namespace Framework {

/// The headless backend: plays nothing and records every call, so tests can read exactly
/// what the desktop mixer would have been told. A voice plays until stopped or, for a
/// non-looping clip whose length is known (given with SetClipLength, or read from the clip's
/// headers when it is loaded), until that much real time has passed (paused time does not
/// count). It keeps the latest MaxRecordedCalls calls and, beyond MaxKeptVoices, forgets the
/// oldest voices that have ended, so hours of headless play stay in constant memory.
class NullAudioBackend final : public AudioBackend {
 public:
  static constexpr std::size_t MaxRecordedCalls = 4096;
  static constexpr std::size_t MaxKeptVoices = 256;

  enum class CallKind { LoadClip, Play, Stop, Pause, Resume, Volume, Mute, Position };
  /// One recorded call; `value` is the volume or the mute flag (1/0) where it applies.
  struct Call {
    CallKind kind;
    int voiceId = 0;
    std::string clipPath;
    float value = 0.0f;
  };
  /// The backend's view of one voice.
  struct Voice {
    std::string clipPath;
    VoiceParams params;  // as started; volume and mute below follow later calls
    float volume = 0.0f;
    bool mute = false;
    bool playing = true;
    bool paused = false;
    float elapsed = 0.0f;  // real seconds played
  };

  /// Clips end after `seconds` of play unless they loop; clips of unknown length (neither given
  /// nor readable from their headers) play until stopped.
  void SetClipLength(const std::string& clipPath, float seconds) { m_ClipLengths[clipPath] = seconds; }
  /// LoadClip of this path fails with `error` from now on (a file that is not audio).
  void RejectClip(const std::string& clipPath, std::string error) { m_Rejected[clipPath] = std::move(error); }

  bool HasClip(std::string_view clipPath) const override;
  bool LoadClip(std::string_view clipPath, std::string_view bytes, std::string* error) override;
  int PlayVoice(std::string_view clipPath, const VoiceParams& params) override;
  void StopVoice(int voiceId) override;
  void PauseVoice(int voiceId) override;
  void ResumeVoice(int voiceId) override;
  void SetVoiceVolume(int voiceId, float volume) override;
  void SetVoiceMute(int voiceId, bool mute) override;
  void SetVoicePosition(int voiceId, const Engine::Vec3& position) override;
  /// Kept, not recorded as a call (it moves with the camera every frame of play).
  void SetListener(const Engine::Vec3& position, const Engine::Vec3& forward) override;
  const Engine::Vec3& ListenerPosition() const { return m_ListenerPosition; }
  const Engine::Vec3& ListenerForward() const { return m_ListenerForward; }
  bool IsVoicePlaying(int voiceId) const override;
  void Update(float realDt) override;

  const std::vector<Call>& Calls() const { return m_Calls; }
  void ClearCalls() { m_Calls.clear(); }
  /// nullptr for an id this backend never handed out.
  const Voice* FindVoice(int voiceId) const;
  /// The most recently started voice of the clip, or nullptr.
  const Voice* FindLatestVoice(std::string_view clipPath) const;
  /// Id of the most recently started voice of the clip, or 0.
  int LatestVoiceId(std::string_view clipPath) const;
  /// Voices still playing, in the order they started.
  std::vector<int> PlayingVoiceIds() const;

 private:
  Voice* Find(int voiceId);
  void Record(CallKind kind, int voiceId, std::string_view clipPath = {}, float value = 0.0f);

  std::map<std::string, float, std::less<>> m_ClipLengths;
  std::map<std::string, std::string, std::less<>> m_Rejected;
  std::map<std::string, std::size_t, std::less<>> m_LoadedClips;  // path -> byte count
  std::map<int, Voice> m_Voices;
  std::vector<Call> m_Calls;
  int m_NextVoiceId = 1;
  Engine::Vec3 m_ListenerPosition{0.0f};
  Engine::Vec3 m_ListenerForward{0.0f, 0.0f, 1.0f};
};

}  // namespace Framework
