/*
 * Keeps one backend voice for each scene audio source that is playing, by comparing the two sets
 * once a frame. Update passes a source without a voice to Start and one with a voice to Follow;
 * both mark the voice with the current update number, and voices left with an older number are
 * stopped at the end. The first Start for an unknown clip just requests the load, and a later
 * Update starts the voice once the backend has the clip.
 */
#include "framework/sound/SceneAudioSources.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSourceList.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "framework/sound/AudioBackend.h"
#include "framework/sound/ClipLoader.h"
#include "framework/sound/SoundGroup.h"

namespace Framework {

SceneAudioSources::SceneAudioSources(AudioBackend& backend, ClipLoader& clips)
    : m_Backend(backend), m_Clips(clips) {}

// Calls into the backend, which must therefore outlive this object.
SceneAudioSources::~SceneAudioSources() { StopAll(); }

void SceneAudioSources::StopAll() {
  for (const Voice& voice : m_Voices) m_Backend.StopVoice(voice.voiceId);
  m_Voices.clear();
}

void SceneAudioSources::Update(Engine::World& world, const SoundGroup* group) {
  // Must change before the sources are visited, or voices seen last time would pass for seen now.
  ++m_Update;
  const float groupVolume = group != nullptr ? group->GetVolume() : 1.0f;
  const bool groupMute = group != nullptr && group->GetMute();
  if (auto* list = world.FindSystem<Engine::AudioSourceList>()) {
    list->ForEach([&](Engine::AudioSource& source) {
      if (!source.IsPlaying() || !source.IsActiveAndEnabled() || source.GetClip().empty()) return;
      const bool mute = groupMute || source.GetMute();
      const float volume = mute ? 0.0f : groupVolume * source.GetVolume();
      // The stored pointer is just compared, not dereferenced, since its source may be gone by
      // now.
      const auto it = std::find_if(m_Voices.begin(), m_Voices.end(),
                                   [&](const Voice& voice) { return voice.source == &source; });
      if (it == m_Voices.end()) {
        Start(source, volume, mute);
      } else {
        Follow(*it, source, volume, mute);
      }
    });
  }
  // A source that stopped, was switched off or went keeps no voice.
  std::erase_if(m_Voices, [this](const Voice& voice) {
    if (voice.seen == m_Update) return false;
    // Also reached for a voice Follow found finished; the backend ignores a stop for such an id.
    m_Backend.StopVoice(voice.voiceId);
    return true;
  });
}

void SceneAudioSources::Start(Engine::AudioSource& source, float volume, bool mute) {
  const std::string& clip = source.GetClip();
  if (!m_Backend.HasClip(clip)) {
    if (m_Failed.contains(clip) || m_Loading.contains(clip)) return;
    // Marked before the request because the loader may answer at once. The callback removes the
    // mark; set afterwards, it would stay and block this clip for good.
    m_Loading.insert(clip);
    // The callback holds a weak reference, so a load that completes after destruction finds it
    // expired and does nothing.
    std::weak_ptr<SceneAudioSources*> self = m_Self;
    m_Clips.LoadClip(clip, [self, path = clip](bool ok, const std::string& bytesOrError) {
      const std::shared_ptr<SceneAudioSources*> alive = self.lock();
      if (alive == nullptr) return;
      SceneAudioSources& sources = **alive;
      sources.m_Loading.erase(path);
      std::string error = bytesOrError;
      if (!ok || !sources.m_Backend.LoadClip(path, bytesOrError, &error)) {
        Log::Warning("Can not play the scene's sound '{0}': {1}", path, error);
        sources.m_Failed.insert(path);
      }
    });
    return;
  }
  const Engine::AudioSourceSettings& settings = source.GetSettings();
  VoiceParams params;
  params.volume = volume;
  params.mute = mute;
  params.loop = settings.loop;
  params.pitch = settings.pitch;
  params.spatialBlend = settings.spatialBlend;
  params.maxDistance = settings.maxDistance;
  if (settings.spatialBlend > 0.0f) params.position = source.GetObject().GetTransform().GetPosition();
  const int id = m_Backend.PlayVoice(clip, params);
  if (id == 0) return;  // no free channel now; asked again next frame
  // Remembers the volume and mute just sent, so Follow passes on changes alone. The current update
  // number keeps the sweep at the end of this same Update from stopping the new voice.
  m_Voices.push_back(Voice{&source, id, volume, mute, m_Update});
}

void SceneAudioSources::Follow(Voice& voice, Engine::AudioSource& source, float volume, bool mute) {
  if (!m_Backend.IsVoicePlaying(voice.voiceId)) {
    // A clip played to its end: the source has finished, as one on a phone would.
    source.Stop();
    // Returning before `seen` is refreshed lets the sweep in Update drop this voice.
    return;
  }
  voice.seen = m_Update;
  if (mute != voice.mute) {
    m_Backend.SetVoiceMute(voice.voiceId, mute);
    voice.mute = mute;
  }
  if (volume != voice.volume) {
    m_Backend.SetVoiceVolume(voice.voiceId, volume);
    voice.volume = volume;
  }
  if (source.GetSettings().spatialBlend > 0.0f)
    m_Backend.SetVoicePosition(voice.voiceId, source.GetObject().GetTransform().GetPosition());
}

}  // namespace Framework
