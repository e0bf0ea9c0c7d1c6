/*
 * Tracks whether a sound should be playing and keeps the source listed with its world from being
 * added to being destroyed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSourceList.h"
#include "engine/core/World.h"

namespace Engine {

void AudioSource::SetVolume(float volume) { m_Settings.volume = std::clamp(volume, 0.0f, 1.0f); }

// With an empty clip this also clears a flag set earlier.
void AudioSource::Play() { m_Playing = !m_Settings.clip.empty(); }

void AudioSource::OnAdded() { GetWorld().GetSystem<AudioSourceList>().Add(*this); }

void AudioSource::OnDestroy() {
  if (auto* list = GetWorld().FindSystem<AudioSourceList>()) list->Remove(*this);
}

void AudioSource::OnEnable() {
  if (m_Settings.playOnAwake) Play();
}

}  // namespace Engine
