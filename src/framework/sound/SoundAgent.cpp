/*
 * Runs one backend voice at a time for a sound group. Play starts the voice from the request and
 * its placement; Update then notices when it has ended, follows the bound object and advances the
 * fade. Volume and mute changes go through Refresh, which compares them with the values last sent.
 * Whichever way a sound ends, Release clears the agent for the next Play.
 */
#include "framework/sound/SoundAgent.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "framework/sound/AudioBackend.h"
#include "framework/sound/SoundBinding.h"
#include "framework/sound/SoundGroup.h"

namespace Framework {

void SoundAgent::SetMuteInSoundGroup(bool mute) {
  // The setting lasts for the current sound only, because Play overwrites m_Params.
  m_Params.muteInSoundGroup = mute;
  Refresh();
}

void SoundAgent::SetVolumeInSoundGroup(float volume) {
  m_Params.volumeInSoundGroup = std::clamp(volume, 0.0f, 1.0f);
  Refresh();
}

bool SoundAgent::Play(int serialId, const std::string& clipPath, const PlaySoundParams& params,
                      const SoundPlacement& placement, std::uint64_t startOrder, void* userData) {
  m_Params = params;
  m_Params.volumeInSoundGroup = std::clamp(params.volumeInSoundGroup, 0.0f, 1.0f);
  // A fade-in of 2 seconds starts at factor 0 and rises by 0.5 a second; without one the factor is
  // 1 and the rate 0.
  m_FadeFactor = params.fadeInSeconds > 0.0f ? 0.0f : 1.0f;
  m_FadeRate = params.fadeInSeconds > 0.0f ? 1.0f / params.fadeInSeconds : 0.0f;
  m_Binding = placement.binding;
  m_BindingAlive = m_Binding != nullptr ? SoundBinding::Track(*m_Binding) : nullptr;

  VoiceParams voice;
  // Needs m_Params and m_FadeFactor from above, so a fading sound starts silent.
  voice.volume = EffectiveVolume();
  voice.mute = EffectiveMute();
  voice.loop = params.loop;
  voice.startTime = std::max(params.time, 0.0f);
  voice.pitch = params.pitch;
  voice.panStereo = std::clamp(params.panStereo, -1.0f, 1.0f);
  voice.spatialBlend = std::clamp(params.spatialBlend, 0.0f, 1.0f);
  voice.maxDistance = params.maxDistance;
  voice.dopplerLevel = params.dopplerLevel;
  // A bound object's position takes precedence over the placement's fixed one.
  voice.position =
      m_Binding != nullptr ? std::optional(m_Binding->GetTransform().GetPosition()) : placement.worldPosition;
  m_VoiceId = m_Backend->PlayVoice(clipPath, voice);
  // Release also drops the binding taken above, so a refused start leaves nothing to follow.
  if (m_VoiceId == 0) {
    Release();
    return false;
  }
  m_SerialId = serialId;
  m_ClipPath = clipPath;
  m_StartOrder = startOrder;
  m_UserData = userData;
  m_Stopping = false;
  m_Paused = false;
  // The voice already started with these values, so Refresh sends nothing until one differs.
  m_SentVolume = voice.volume;
  m_SentMute = voice.mute;
  return true;
}

void SoundAgent::Stop(float fadeOutSeconds) {
  if (IsFree()) return;
  // A paused sound is silent already, so it has nothing to fade.
  if (fadeOutSeconds <= 0.0f || m_FadeFactor <= 0.0f || m_Paused) {
    m_Backend->StopVoice(m_VoiceId);
    Release();
    return;
  }
  // From wherever the fade stands, silence is reached exactly fadeOutSeconds later.
  m_Stopping = true;
  // At factor 0.6 a 3 second fade-out gives -0.2 a second. This replaces the rate of a fade-in
  // still under way.
  m_FadeRate = -m_FadeFactor / fadeOutSeconds;
}

void SoundAgent::Pause() {
  if (IsFree() || m_Paused) return;
  m_Paused = true;
  m_Backend->PauseVoice(m_VoiceId);
}

void SoundAgent::Resume() {
  if (IsFree() || !m_Paused) return;
  m_Paused = false;
  m_Backend->ResumeVoice(m_VoiceId);
}

void SoundAgent::Update(float realDt) {
  if (IsFree()) return;
  if (!m_Backend->IsVoicePlaying(m_VoiceId)) {
    Release();
    return;
  }
  if (m_BindingAlive != nullptr) {
    // The flag must be read before m_Binding is used, since that pointer is no longer valid once
    // the object is gone.
    if (!*m_BindingAlive) {
      // The object it followed is gone; a sound left hanging in the air would be a bug report.
      Stop(0.0f);
      return;
    }
    m_Backend->SetVoicePosition(m_VoiceId, m_Binding->GetTransform().GetPosition());
  }
  // A pause holds the fade where it is, while the position above keeps following the object.
  if (m_Paused || m_FadeRate == 0.0f) return;
  m_FadeFactor = std::clamp(m_FadeFactor + m_FadeRate * realDt, 0.0f, 1.0f);
  if (m_FadeFactor == 0.0f || m_FadeFactor == 1.0f) m_FadeRate = 0.0f;
  if (m_Stopping && m_FadeFactor == 0.0f) {
    Stop(0.0f);
    return;
  }
  Refresh();
}

void SoundAgent::Refresh() {
  if (IsFree()) return;
  const bool mute = EffectiveMute();
  // Muting also brings the effective volume to 0, so one mute change can send both calls.
  if (mute != m_SentMute) {
    m_SentMute = mute;
    m_Backend->SetVoiceMute(m_VoiceId, mute);
  }
  const float volume = EffectiveVolume();
  if (volume != m_SentVolume) {
    m_SentVolume = volume;
    m_Backend->SetVoiceVolume(m_VoiceId, volume);
  }
}

float SoundAgent::EffectiveVolume() const {
  if (EffectiveMute()) return 0.0f;
  // Group volume 0.8, sound volume 0.5 and a half-finished fade give 0.2.
  return m_Group->GetVolume() * m_Params.volumeInSoundGroup * m_FadeFactor;
}

bool SoundAgent::EffectiveMute() const { return m_Group->GetMute() || m_Params.muteInSoundGroup; }

// Makes no backend call, so a voice that is still playing has to be stopped first, as Stop does.
void SoundAgent::Release() {
  m_SerialId = 0;
  m_VoiceId = 0;
  m_Binding = nullptr;
  m_BindingAlive.reset();
  m_UserData = nullptr;
  m_Stopping = false;
  m_Paused = false;
  m_FadeRate = 0.0f;
}

}  // namespace Framework
