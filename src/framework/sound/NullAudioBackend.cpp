/*
 * Simulates voices in memory, with no sound device behind them. LoadClip stores a clip's byte
 * count and, where it can be read, its length; PlayVoice needs that entry and adds a voice to
 * m_Voices; Update then runs each voice's clock and ends it by that length. Calls that change an
 * existing voice are recorded before the voice is looked up, so one with an unknown id shows in
 * the log yet changes nothing.
 */
#include "framework/sound/NullAudioBackend.h"

#include <iterator>

#include "framework/sound/ClipLength.h"

namespace Framework {

bool NullAudioBackend::HasClip(std::string_view clipPath) const { return m_LoadedClips.contains(clipPath); }

bool NullAudioBackend::LoadClip(std::string_view clipPath, std::string_view bytes, std::string* error) {
  // Recorded ahead of the rejection check, so a failed attempt appears in the log too.
  Record(CallKind::LoadClip, 0, clipPath);
  if (auto it = m_Rejected.find(clipPath); it != m_Rejected.end()) {
    if (error != nullptr) *error = it->second;
    return false;
  }
  m_LoadedClips[std::string(clipPath)] = bytes.size();
  // A length given by a test wins; else the clip's own, so its voices end as on a device.
  if (!m_ClipLengths.contains(clipPath)) {
    if (const std::optional<float> length = ReadClipLength(bytes))
      m_ClipLengths.emplace(std::string(clipPath), *length);
  }
  return true;
}

int NullAudioBackend::PlayVoice(std::string_view clipPath, const VoiceParams& params) {
  // A refused start leaves no record. Real ids begin at 1, so 0 can not be mistaken for a voice.
  if (!HasClip(clipPath)) return 0;
  const int id = m_NextVoiceId++;
  Voice voice;
  voice.clipPath = std::string(clipPath);
  voice.params = params;
  voice.volume = params.volume;
  voice.mute = params.mute;
  // The clock starts at the offset into the clip: a 3 s clip started at 2 s ends after 1 s of
  // updates.
  voice.elapsed = params.startTime;
  m_Voices.emplace(id, std::move(voice));
  Record(CallKind::Play, id, clipPath, params.volume);
  return id;
}

void NullAudioBackend::StopVoice(int voiceId) {
  Record(CallKind::Stop, voiceId);
  // The entry stays in the table, marked as ended, so its last state can still be read until
  // Update prunes it.
  if (Voice* voice = Find(voiceId)) voice->playing = false;
}

void NullAudioBackend::PauseVoice(int voiceId) {
  Record(CallKind::Pause, voiceId);
  if (Voice* voice = Find(voiceId)) voice->paused = true;
}

void NullAudioBackend::ResumeVoice(int voiceId) {
  Record(CallKind::Resume, voiceId);
  if (Voice* voice = Find(voiceId)) voice->paused = false;
}

void NullAudioBackend::SetVoiceVolume(int voiceId, float volume) {
  Record(CallKind::Volume, voiceId, {}, volume);
  if (Voice* voice = Find(voiceId)) voice->volume = volume;
}

void NullAudioBackend::SetVoiceMute(int voiceId, bool mute) {
  Record(CallKind::Mute, voiceId, {}, mute ? 1.0f : 0.0f);
  if (Voice* voice = Find(voiceId)) voice->mute = mute;
}

void NullAudioBackend::SetVoicePosition(int voiceId, const Engine::Vec3& position) {
  Record(CallKind::Position, voiceId);
  if (Voice* voice = Find(voiceId)) voice->params.position = position;
}

bool NullAudioBackend::IsVoicePlaying(int voiceId) const {
  auto it = m_Voices.find(voiceId);
  return it != m_Voices.end() && it->second.playing;
}

void NullAudioBackend::SetListener(const Engine::Vec3& position, const Engine::Vec3& forward) {
  m_ListenerPosition = position;
  m_ListenerForward = forward;
}

void NullAudioBackend::Update(float realDt) {
  for (auto& [id, voice] : m_Voices) {
    if (!voice.playing || voice.paused) continue;
    voice.elapsed += realDt;
    if (voice.params.loop) continue;
    auto length = m_ClipLengths.find(voice.clipPath);
    // The length is looked up on each update, so one set after the voice started still ends it.
    if (length != m_ClipLengths.end() && voice.elapsed >= length->second) voice.playing = false;
  }
  // Voices that ended long ago are forgotten, oldest first, so the table stays small.
  for (auto it = m_Voices.begin(); m_Voices.size() > MaxKeptVoices && it != m_Voices.end();) {
    // Ids rise, so map order is age order. With 260 voices of which 10 have ended, the four oldest
    // ended ones go and the loop stops at 256. Playing voices are skipped, so more than 256 of
    // them all stay.
    it = it->second.playing ? std::next(it) : m_Voices.erase(it);
  }
}

const NullAudioBackend::Voice* NullAudioBackend::FindVoice(int voiceId) const {
  auto it = m_Voices.find(voiceId);
  return it == m_Voices.end() ? nullptr : &it->second;
}

const NullAudioBackend::Voice* NullAudioBackend::FindLatestVoice(std::string_view clipPath) const {
  // When the clip has no voice the id is 0, which is not in the table, so this gives nullptr.
  return FindVoice(LatestVoiceId(clipPath));
}

int NullAudioBackend::LatestVoiceId(std::string_view clipPath) const {
  // Walks from the highest id down, so the first match is the latest start, even if it has already
  // ended.
  for (auto it = m_Voices.rbegin(); it != m_Voices.rend(); ++it) {
    if (it->second.clipPath == clipPath) return it->first;
  }
  return 0;
}

std::vector<int> NullAudioBackend::PlayingVoiceIds() const {
  std::vector<int> ids;
  for (const auto& [id, voice] : m_Voices) {
    if (voice.playing) ids.push_back(id);
  }
  return ids;
}

NullAudioBackend::Voice* NullAudioBackend::Find(int voiceId) {
  auto it = m_Voices.find(voiceId);
  return it == m_Voices.end() ? nullptr : &it->second;
}

// Dropping half at a time keeps the costly front erase rare: at 4096 entries the oldest 2048 go,
// and the next erase is 2048 calls away. Indexes into Calls() shift when that happens.
void NullAudioBackend::Record(CallKind kind, int voiceId, std::string_view clipPath, float value) {
  // A long headless run plays sounds for hours: keep the latest calls, not all of them.
  if (m_Calls.size() >= MaxRecordedCalls)
    m_Calls.erase(m_Calls.begin(), m_Calls.begin() + MaxRecordedCalls / 2);
  m_Calls.push_back(Call{kind, voiceId, std::string(clipPath), value});
}

}  // namespace Framework
