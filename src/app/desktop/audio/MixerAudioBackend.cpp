#include "app/desktop/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "app/audio/VoiceMixLevels.h"

namespace Zavrin::Desktop {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

}  // namespace

// Voices are polled with Mix_Playing rather than told apart through Mix_ChannelFinished:
// that callback runs on the audio thread and takes no user data, and a voice only needs to
// know it ended by the time the sound manager asks once a frame.
struct MixerAudioBackend::Impl {
  struct Voice {
    int channel = -1;
    std::string clipPath;
    // What this voice plays when it does not start at the clip's beginning: a view into the
    // clip's samples for a one-shot, or a rotated copy (ownSamples) for a loop. Freed with
    // the voice; the clip's own chunk is shared and stays.
    Mix_Chunk* ownChunk = nullptr;
    std::vector<Uint8> ownSamples;
    Framework::VoiceParams params;  // volume, mute and position follow later calls
    int sentVolume = -1;
    int sentLeft = -1;
    int sentRight = -1;
  };

  bool open = false;
  int frequency = kFrequency;
  int frameBytes = 4;
  App::ListenerPose listener;
  std::map<std::string, Mix_Chunk*, std::less<>> clips;
  std::map<int, Voice> voices;
  std::array<int, kChannelCount> channelOwner{};  // voice id per channel, 0: none
  int nextVoiceId = 1;

  ~Impl() { Close(); }

  void Close() {
    if (!open) return;
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices) FreeOwnChunk(voice);
    voices.clear();
    for (auto& [path, chunk] : clips) Mix_FreeChunk(chunk);
    clips.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = false;
  }

  Voice* Find(int voiceId) {
    auto it = voices.find(voiceId);
    return it == voices.end() ? nullptr : &it->second;
  }
  const Voice* Find(int voiceId) const {
    auto it = voices.find(voiceId);
    return it == voices.end() ? nullptr : &it->second;
  }

  static bool ChannelPlaying(int channel) { return Mix_Playing(channel) != 0; }

  static void FreeOwnChunk(Voice& voice) {
    // Mix_FreeChunk halts any channel still playing it before the samples go away.
    if (voice.ownChunk != nullptr) Mix_FreeChunk(voice.ownChunk);
    voice.ownChunk = nullptr;
    voice.ownSamples.clear();
  }

  void Release(int voiceId) {
    auto it = voices.find(voiceId);
    if (it == voices.end()) return;
    Voice& voice = it->second;
    if (ChannelPlaying(voice.channel)) Mix_HaltChannel(voice.channel);
    FreeOwnChunk(voice);
    if (channelOwner[voice.channel] == voiceId) channelOwner[voice.channel] = 0;
    voices.erase(it);
  }

  /// A channel no live voice holds; a voice whose clip ended gives its channel up here.
  int TakeFreeChannel() {
    for (int channel = 0; channel < kChannelCount; ++channel) {
      const int owner = channelOwner[channel];
      if (owner == 0) return channel;
      if (!ChannelPlaying(channel)) {
        Release(owner);
        return channel;
      }
    }
    return -1;
  }

  /// Tells the mixer the voice's volume and panning when they changed.
  void Apply(Voice& voice) {
    const App::MixLevels levels = App::ComputeMixLevels(voice.params, listener);
    const float volume = voice.params.mute ? 0.0f : Engine::Clamp01(voice.params.volume) * levels.gain;
    const int mixerVolume = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    if (mixerVolume != voice.sentVolume) {
      Mix_Volume(voice.channel, mixerVolume);
      voice.sentVolume = mixerVolume;
    }
    if (levels.left != voice.sentLeft || levels.right != voice.sentRight) {
      // 255/255 takes the panning effect off the channel again.
      Mix_SetPanning(voice.channel, levels.left, levels.right);
      voice.sentLeft = levels.left;
      voice.sentRight = levels.right;
    }
  }

  /// The chunk a voice starts with: the clip itself, or one beginning `startTime` seconds in.
  /// nullptr in `play` when a one-shot would start at or past its end.
  bool PrepareStart(Mix_Chunk* clip, float startTime, bool loop, Voice& voice, Mix_Chunk** play) {
    *play = clip;
    const Uint32 totalFrames = clip->alen / static_cast<Uint32>(frameBytes);
    if (!(startTime > 0.0f) || !std::isfinite(startTime) || totalFrames == 0) return true;
    const double wantedFrames = std::floor(static_cast<double>(startTime) * frequency);
    Uint32 offsetFrames = 0;
    if (loop) {
      offsetFrames = static_cast<Uint32>(std::fmod(wantedFrames, static_cast<double>(totalFrames)));
      if (offsetFrames == 0) return true;
    } else {
      if (wantedFrames >= totalFrames) return false;
      offsetFrames = static_cast<Uint32>(wantedFrames);
      if (offsetFrames == 0) return true;
    }
    const Uint32 offset = offsetFrames * static_cast<Uint32>(frameBytes);
    const Uint32 length = totalFrames * static_cast<Uint32>(frameBytes);
    if (loop) {
      // Looping the clip rotated to start at the offset sounds exactly like looping the clip
      // from the offset, with no gap where it wraps.
      voice.ownSamples.assign(clip->abuf + offset, clip->abuf + length);
      voice.ownSamples.insert(voice.ownSamples.end(), clip->abuf, clip->abuf + offset);
      voice.ownChunk = Mix_QuickLoad_RAW(voice.ownSamples.data(), length);
    } else {
      voice.ownChunk = Mix_QuickLoad_RAW(clip->abuf + offset, length - offset);
    }
    *play = voice.ownChunk;
    return voice.ownChunk != nullptr;
  }
};

MixerAudioBackend::MixerAudioBackend() : m_Impl(std::make_unique<Impl>()) {}
MixerAudioBackend::~MixerAudioBackend() = default;

bool MixerAudioBackend::Open(std::string* error) {
  if (m_Impl->open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error != nullptr) *error = std::string("SDL audio could not start: ") + SDL_GetError();
    return false;
  }
  // Decoders for OGG and MP3 are loaded by SDL_mixer on first use, so no Mix_Init (whose
  // Mix_Quit would be global to the program).
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
    if (error != nullptr) *error = std::string("no audio device could be opened: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  m_Impl->frequency = frequency > 0 ? frequency : kFrequency;
  m_Impl->frameBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * std::max(1, channels));
  if (Mix_AllocateChannels(kChannelCount) < kChannelCount) {
    if (error != nullptr) *error = std::string("the mixer could not make its channels: ") + Mix_GetError();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  m_Impl->open = true;
  return true;
}

bool MixerAudioBackend::IsOpen() const { return m_Impl->open; }

void MixerAudioBackend::SetListenerPosition(const Engine::Vec3& position) {
  SetListener(position, m_Impl->listener.forward);
}

void MixerAudioBackend::SetListenerForward(const Engine::Vec3& forward) {
  SetListener(m_Impl->listener.position, forward);
}

void MixerAudioBackend::SetListener(const Engine::Vec3& position, const Engine::Vec3& forward) {
  m_Impl->listener.position = position;
  m_Impl->listener.forward = forward;
  for (auto& [id, voice] : m_Impl->voices) {
    if (voice.params.spatialBlend > 0.0f && voice.params.position.has_value()) m_Impl->Apply(voice);
  }
}

bool MixerAudioBackend::HasClip(std::string_view clipPath) const { return m_Impl->clips.contains(clipPath); }

bool MixerAudioBackend::LoadClip(std::string_view clipPath, std::string_view bytes, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error != nullptr) *error = "sound clip '" + std::string(clipPath) + "' " + reason;
    return false;
  };
  if (!m_Impl->open) return fail("can not be decoded: the audio device is not open");
  if (bytes.empty()) return fail("is empty");
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("is too large to decode");
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return fail(std::string("could not be read: ") + SDL_GetError());
  Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
  if (chunk == nullptr) return fail(std::string("is not WAV, OGG or MP3 audio: ") + Mix_GetError());

  auto it = m_Impl->clips.find(clipPath);
  if (it != m_Impl->clips.end()) {
    // Voices of the old samples (or views into them) must not outlive them.
    std::vector<int> users;
    for (const auto& [id, voice] : m_Impl->voices) {
      if (voice.clipPath == clipPath) users.push_back(id);
    }
    for (int id : users) m_Impl->Release(id);
    Mix_FreeChunk(it->second);
    it->second = chunk;
  } else {
    m_Impl->clips.emplace(std::string(clipPath), chunk);
  }
  return true;
}

int MixerAudioBackend::PlayVoice(std::string_view clipPath, const Framework::VoiceParams& params) {
  if (!m_Impl->open) return 0;
  auto clip = m_Impl->clips.find(clipPath);
  if (clip == m_Impl->clips.end()) return 0;
  const int channel = m_Impl->TakeFreeChannel();
  if (channel < 0) return 0;

  // SDL_mixer plays chunks at their recorded speed only, so pitch and doppler are not
  // heard on the desktop; every shipped sound plays at its own pitch anyway.
  Impl::Voice voice;
  voice.channel = channel;
  voice.clipPath = std::string(clipPath);
  voice.params = params;
  Mix_Chunk* play = nullptr;
  if (!m_Impl->PrepareStart(clip->second, params.startTime, params.loop, voice, &play) || play == nullptr) {
    Impl::FreeOwnChunk(voice);
    return 0;
  }
  // Volume and panning go on the idle channel first, so the first samples are already right.
  m_Impl->Apply(voice);
  if (Mix_PlayChannel(channel, play, params.loop ? -1 : 0) < 0) {
    Impl::FreeOwnChunk(voice);
    return 0;
  }
  const int id = m_Impl->nextVoiceId++;
  m_Impl->channelOwner[channel] = id;
  m_Impl->voices.emplace(id, std::move(voice));
  return id;
}

void MixerAudioBackend::StopVoice(int voiceId) { m_Impl->Release(voiceId); }

void MixerAudioBackend::PauseVoice(int voiceId) {
  if (const Impl::Voice* voice = m_Impl->Find(voiceId)) {
    if (Impl::ChannelPlaying(voice->channel)) Mix_Pause(voice->channel);
  }
}

void MixerAudioBackend::ResumeVoice(int voiceId) {
  if (const Impl::Voice* voice = m_Impl->Find(voiceId)) {
    if (Impl::ChannelPlaying(voice->channel)) Mix_Resume(voice->channel);
  }
}

void MixerAudioBackend::SetVoiceVolume(int voiceId, float volume) {
  if (Impl::Voice* voice = m_Impl->Find(voiceId)) {
    voice->params.volume = volume;
    m_Impl->Apply(*voice);
  }
}

void MixerAudioBackend::SetVoiceMute(int voiceId, bool mute) {
  if (Impl::Voice* voice = m_Impl->Find(voiceId)) {
    voice->params.mute = mute;
    m_Impl->Apply(*voice);
  }
}

void MixerAudioBackend::SetVoicePosition(int voiceId, const Engine::Vec3& position) {
  if (Impl::Voice* voice = m_Impl->Find(voiceId)) {
    voice->params.position = position;
    m_Impl->Apply(*voice);
  }
}

bool MixerAudioBackend::IsVoicePlaying(int voiceId) const {
  const Impl::Voice* voice = m_Impl->Find(voiceId);
  return voice != nullptr && Impl::ChannelPlaying(voice->channel);
}

void MixerAudioBackend::Update(float /*realDt*/) {
  // Voices whose clips ended hand their channels and start chunks back.
  std::vector<int> ended;
  for (const auto& [id, voice] : m_Impl->voices) {
    if (!Impl::ChannelPlaying(voice.channel)) ended.push_back(id);
  }
  for (int id : ended) m_Impl->Release(id);
}

int MixerAudioBackend::ChannelOfVoice(int voiceId) const {
  const Impl::Voice* voice = m_Impl->Find(voiceId);
  return voice != nullptr && Impl::ChannelPlaying(voice->channel) ? voice->channel : -1;
}

}  // namespace Zavrin::Desktop
