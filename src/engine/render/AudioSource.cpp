/*
 * Keeps a sound's volume in range and its playing flag set only when a clip is named.
 */
#include "engine/render/AudioSource.h"

#include <algorithm>

namespace Engine {

void AudioSource::SetVolume(float volume) { m_Settings.volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() { m_Playing = !m_Settings.clip.empty(); }

void AudioSource::OnEnable() {
  if (m_Settings.playOnAwake) Play();
}

}  // namespace Engine
