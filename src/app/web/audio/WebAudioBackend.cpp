/*
 * Keeps the books for sound that the page's audio code plays. Clips are found by path and voices
 * by number, and the page knows both only by the ids handed out here. Each change to a voice's
 * volume, mute or position, or to the listener, is stored first and then turned into left and
 * right levels by Apply. Update has to be called regularly, as it is what ends voices that have
 * run out.
 */
#include "app/web/audio/WebAudioBackend.h"

#include <vector>

#include "app/audio/ClipFormat.h"
#include "framework/sound/ClipLength.h"

// The page's side (audio.js).
extern "C" {
void zavrin_audio_start();
void zavrin_audio_load(int clip, const char* path, const char* bytes, int size);
/// False once the browser has found it can not decode the clip.
int zavrin_audio_clip_usable(int clip);
void zavrin_audio_forget_clip(int clip);
void zavrin_audio_play(int voice, int clip, int loop, double startSeconds, double rate);
void zavrin_audio_stop(int voice);
void zavrin_audio_pause(int voice);
void zavrin_audio_resume(int voice);
void zavrin_audio_levels(int voice, double left, double right);
}

namespace Zavrin::Web {

WebAudioBackend::WebAudioBackend() { zavrin_audio_start(); }

WebAudioBackend::~WebAudioBackend() {
  // Voices go first, as they play the clips forgotten next.
  for (const auto& [id, voice] : m_Voices) zavrin_audio_stop(id);
  for (const auto& [path, clip] : m_Clips) zavrin_audio_forget_clip(clip.id);
}

// A loaded clip counts as present until the browser finds that it can not decode it, so the answer
// for one path can turn from true to false.
bool WebAudioBackend::HasClip(std::string_view clipPath) const {
  const auto it = m_Clips.find(clipPath);
  return it != m_Clips.end() && zavrin_audio_clip_usable(it->second.id) != 0;
}

bool WebAudioBackend::LoadClip(std::string_view clipPath, std::string_view bytes, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error != nullptr) *error = "sound clip '" + std::string(clipPath) + "' " + reason;
    return false;
  };
  // All checks come before the old clip is touched, so a rejected file leaves an earlier clip of
  // the same path, and its voices, as they were. The size limit also keeps the cast to int below
  // exact.
  if (bytes.empty()) return fail("is empty");
  if (App::SniffClipFormat(bytes) == App::ClipFormat::Unknown) return fail("is not WAV, OGG or MP3 audio");
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return fail("is too large to decode");

  auto it = m_Clips.find(clipPath);
  if (it != m_Clips.end()) {
    // Voices of the old samples end with them.
    std::vector<int> users;
    // Collected first, because StopVoice erases from m_Voices and would invalidate the iterator of
    // this loop.
    for (const auto& [id, voice] : m_Voices) {
      if (voice.clip == it->second.id) users.push_back(id);
    }
    for (int id : users) StopVoice(id);
    zavrin_audio_forget_clip(it->second.id);
    m_Clips.erase(it);
  }
  // A reloaded path gets a new id, so what the page found out about the old samples does not carry
  // over.
  const int clip = m_NextClip++;
  const std::string path(clipPath);
  zavrin_audio_load(clip, path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  m_Clips.emplace(path, Clip{clip, Framework::ReadClipLength(bytes)});
  return true;
}

// Returns the new voice's id, or 0 when the clip is not loaded or can not be decoded.
int WebAudioBackend::PlayVoice(std::string_view clipPath, const Framework::VoiceParams& params) {
  const auto clip = m_Clips.find(clipPath);
  if (clip == m_Clips.end() || zavrin_audio_clip_usable(clip->second.id) == 0) return 0;
  const int id = m_NextVoice++;
  const Voice voice{clip->second.id, clip->second.length, params};
  // A pitch of zero or less plays at the normal rate.
  const double rate = params.pitch > 0.0f ? params.pitch : 1.0;
  zavrin_audio_play(id, voice.clip, params.loop ? 1 : 0, params.startTime > 0.0f ? params.startTime : 0.0,
                    rate);
  Apply(id, voice);
  m_Voices.emplace(id, voice);
  return id;
}

void WebAudioBackend::Apply(int voiceId, const Voice& voice) const {
  const App::MixLevels levels = App::ComputeMixLevels(voice.params, m_Listener);
  // Mute leaves the stored volume alone, so unmuting brings back the latest one, even if it was
  // set while muted.
  const double volume = voice.params.mute ? 0.0 : Engine::Clamp01(voice.params.volume) * levels.gain;
  // The mix gives each side as a share of 255: volume 0.5, gain 0.8, left 255 and right 51 send
  // 0.4 and 0.08.
  zavrin_audio_levels(voiceId, volume * levels.left / 255.0, volume * levels.right / 255.0);
}

void WebAudioBackend::StopVoice(int voiceId) {
  // An unknown or already ended voice is not passed on to the page, so stopping twice does
  // nothing.
  if (m_Voices.erase(voiceId) != 0) zavrin_audio_stop(voiceId);
}

void WebAudioBackend::PauseVoice(int voiceId) {
  if (auto it = m_Voices.find(voiceId); it != m_Voices.end()) {
    it->second.paused = true;
    zavrin_audio_pause(voiceId);
  }
}

void WebAudioBackend::ResumeVoice(int voiceId) {
  if (auto it = m_Voices.find(voiceId); it != m_Voices.end()) {
    it->second.paused = false;
    zavrin_audio_resume(voiceId);
  }
}

void WebAudioBackend::SetVoiceVolume(int voiceId, float volume) {
  if (auto it = m_Voices.find(voiceId); it != m_Voices.end()) {
    it->second.params.volume = volume;
    Apply(voiceId, it->second);
  }
}

void WebAudioBackend::SetVoiceMute(int voiceId, bool mute) {
  if (auto it = m_Voices.find(voiceId); it != m_Voices.end()) {
    it->second.params.mute = mute;
    Apply(voiceId, it->second);
  }
}

void WebAudioBackend::SetVoicePosition(int voiceId, const Engine::Vec3& position) {
  if (auto it = m_Voices.find(voiceId); it != m_Voices.end()) {
    // A voice started without a position gets one here, and from then on follows the listener if
    // its spatial blend is above zero.
    it->second.params.position = position;
    Apply(voiceId, it->second);
  }
}

// True for a paused voice too, since pausing keeps its entry.
bool WebAudioBackend::IsVoicePlaying(int voiceId) const { return m_Voices.contains(voiceId); }

void WebAudioBackend::SetListener(const Engine::Vec3& position, const Engine::Vec3& forward) {
  m_Listener.position = position;
  m_Listener.forward = forward;
  for (const auto& [id, voice] : m_Voices) {
    if (voice.params.spatialBlend > 0.0f && voice.params.position.has_value()) Apply(id, voice);
  }
}

void WebAudioBackend::Update(float realDt) {
  // Voices whose clips have played their length end, on both sides.
  std::vector<int> ended;
  for (auto& [id, voice] : m_Voices) {
    // Paused time does not count towards the clip's length.
    if (voice.paused) continue;
    voice.elapsed += realDt;
    // A looping voice, or one whose clip length is not known, stays until it is stopped or its
    // clip is reloaded.
    if (!voice.params.loop && voice.length && voice.elapsed >= *voice.length) ended.push_back(id);
  }
  for (int id : ended) StopVoice(id);
}

}  // namespace Zavrin::Web
