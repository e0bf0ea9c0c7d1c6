#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "framework/sound/PlaySoundParams.h"

namespace Engine {
class Object;
}

namespace Framework {

class AudioBackend;
class SoundGroup;

/// Where a sound is heard: nowhere in particular, following an object, or at a fixed point.
struct SoundPlacement {
  Engine::Object* binding = nullptr;
  std::optional<Engine::Vec3> worldPosition;
};

/// One slot of a sound group that plays at most one sound at a time. It owns the sound's
/// fade factor, which runs in real seconds so that fades go on while game time is stopped.
class SoundAgent {
 public:
  SoundAgent(SoundGroup& group, AudioBackend& backend) : m_Group(&group), m_Backend(&backend) {}

  /// True when no sound is playing here (never used, stopped, or its clip ended).
  bool IsFree() const { return m_SerialId == 0; }
  /// 0 when free.
  int GetSerialId() const { return m_SerialId; }
  /// The backend's id of the voice playing here; 0 when free.
  int GetVoiceId() const { return m_VoiceId; }
  int GetPriority() const { return m_Params.priority; }
  /// Fading out after a stop request; gives way before any other sound of the group.
  bool IsStopping() const { return m_Stopping; }
  bool IsPaused() const { return m_Paused; }
  /// 0..1: where the fade in or out stands.
  float GetFadeFactor() const { return m_FadeFactor; }
  /// Order of starting within the manager; older sounds give way first among equals.
  std::uint64_t GetStartOrder() const { return m_StartOrder; }
  void* GetUserData() const { return m_UserData; }
  const std::string& GetClipPath() const { return m_ClipPath; }

  bool GetMuteInSoundGroup() const { return m_Params.muteInSoundGroup; }
  void SetMuteInSoundGroup(bool mute);
  float GetVolumeInSoundGroup() const { return m_Params.volumeInSoundGroup; }
  void SetVolumeInSoundGroup(float volume);

  /// Starts the clip (already loaded by the backend). False when the backend refused.
  bool Play(int serialId, const std::string& clipPath, const PlaySoundParams& params,
            const SoundPlacement& placement, std::uint64_t startOrder, void* userData);
  /// Fades out over `fadeOutSeconds` real seconds (0: at once), then frees the slot.
  void Stop(float fadeOutSeconds);
  void Pause();
  void Resume();
  /// Advances the fade, follows the bound object and frees the slot when the voice ended.
  void Update(float realDt);
  /// Tells the backend the current volume and mute state when they changed (group edits).
  void Refresh();

 private:
  float EffectiveVolume() const;
  bool EffectiveMute() const;
  void Release();

  SoundGroup* m_Group;
  AudioBackend* m_Backend;
  int m_SerialId = 0;
  int m_VoiceId = 0;
  std::string m_ClipPath;
  PlaySoundParams m_Params;
  Engine::Object* m_Binding = nullptr;
  std::shared_ptr<const bool> m_BindingAlive;
  std::uint64_t m_StartOrder = 0;
  void* m_UserData = nullptr;
  float m_FadeFactor = 1.0f;
  float m_FadeRate = 0.0f;  // factor per real second, signed
  bool m_Stopping = false;
  bool m_Paused = false;
  float m_SentVolume = -1.0f;
  bool m_SentMute = false;
};

}  // namespace Framework
