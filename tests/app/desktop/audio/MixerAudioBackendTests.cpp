#include "app/desktop/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/event/EventPool.h"
#include "framework/sound/ClipLoader.h"
#include "framework/sound/SoundManager.h"

namespace Zavrin::Desktop {
namespace {

constexpr const char* kMusic = "Assets/GameMain/Music/MenuBgm.mp3";
constexpr const char* kDeath = "Assets/GameMain/Sounds/Death.ogg";  // 0.9 s
constexpr const char* kSkillWav = "Assets/GameMain/Sounds/Skill.wav";
constexpr const char* kClick = "Assets/GameMain/UI/UISounds/Click.ogg";  // 0.06 s

std::string ReadShipped(const std::filesystem::path& relative) {
  std::ifstream in(std::filesystem::path(ZAVRIN_SOURCE_DIR) / relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

Framework::VoiceParams Voice(float volume = 1.0f, bool loop = false) {
  Framework::VoiceParams params;
  params.volume = volume;
  params.loop = loop;
  return params;
}

/// How long a clip of under a second may take to end on a loaded machine: the dummy driver's
/// mixer thread runs in real time beside a dozen sanitized test processes.
constexpr Uint32 kEndLimitMs = 10000;

/// Polls in small steps until the voice ends or kEndLimitMs passes; true when it ended.
bool WaitForEnd(const MixerAudioBackend& backend, int voiceId) {
  const Uint32 start = SDL_GetTicks();
  while (backend.IsVoicePlaying(voiceId)) {
    if (SDL_GetTicks() - start > kEndLimitMs) return false;
    SDL_Delay(5);
  }
  return true;
}

/// A backend on SDL's dummy audio driver (built into every SDL), so the mixer runs (in real
/// time) on a machine without sound.
class MixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(backend.Open(&error)) << "SDL's dummy audio driver: " << error;
  }

  /// Loads a shipped clip under its asset path, the name the sound manager uses.
  void Load(const char* path) {
    std::string error;
    ASSERT_TRUE(backend.LoadClip(path, ReadShipped(path), &error)) << error;
  }

  /// The volume SDL_mixer holds for the voice's channel.
  int ChannelVolume(int voiceId) const {
    const int channel = backend.ChannelOfVoice(voiceId);
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
  }

  MixerAudioBackend backend;
};

TEST_F(MixerAudioBackendTest, DecodesEveryShippedClip) {
  // Music is MP3, world sounds OGG and WAV, UI sounds OGG.
  int loaded = 0;
  for (const char* folder :
       {"Assets/GameMain/Music", "Assets/GameMain/Sounds", "Assets/GameMain/UI/UISounds"}) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(ZAVRIN_SOURCE_DIR) / folder)) {
      const std::string path = std::string(folder) + "/" + entry.path().filename().string();
      std::string error;
      EXPECT_TRUE(backend.LoadClip(path, ReadShipped(path), &error)) << path << ": " << error;
      EXPECT_TRUE(backend.HasClip(path)) << path;
      ++loaded;
    }
  }
  EXPECT_GT(loaded, 0);
  EXPECT_TRUE(backend.HasClip(kMusic));
  EXPECT_TRUE(backend.HasClip(kSkillWav));
}

// The music loops as SDL_mixer decodes them: at least a minute, sound from the first sample
// (an MP3 whose decoder can not drop the encoder's delay starts with 50 ms of silence, a gap
// at every turn of the loop), and the last samples run into the first as neighbours do.
TEST_F(MixerAudioBackendTest, TheMusicLoopsLastAMinuteAndJoinWithoutAGap) {
  for (const char* path : {"Assets/GameMain/Music/MenuBgm.mp3", "Assets/GameMain/Music/MainBgm.mp3"}) {
    const std::string bytes = ReadShipped(path);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const std::size_t frames = chunk->alen / sizeof(Sint16) / static_cast<std::size_t>(channels);
    EXPECT_GE(static_cast<double>(frames) / rate, 60.0) << path;

    // The first 20 ms are music, not the encoder's silence.
    int loudest = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(rate / 50) * channels; ++i)
      loudest = std::max(loudest, std::abs(int{samples[i]}));
    EXPECT_GT(loudest, 300) << path << " starts silent";

    // Across the loop point the wave moves no more than it does between neighbours elsewhere.
    int largestStep = 0;
    for (std::size_t i = channels; i < frames * channels; ++i)
      largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - channels]));
    const int seam = std::abs(samples[0] - samples[(frames - 1) * channels]);
    EXPECT_LE(seam, largestStep) << path;
    EXPECT_LT(seam, 4000) << path;
    Mix_FreeChunk(chunk);
  }
}

TEST_F(MixerAudioBackendTest, RefusesBytesThatAreNotAudio) {
  const std::string wav = ReadShipped(kSkillWav);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "this is a note, not a sound"},
      {"a WAV header cut short", wav.substr(0, 20)},
      {"an OGG signature over junk", std::string("OggS") + std::string(200, '\x7f')},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(backend.LoadClip("Assets/GameMain/Sounds/Broken.ogg", c.bytes, &error)) << c.name;
    EXPECT_NE(error.find("'Assets/GameMain/Sounds/Broken.ogg'"), std::string::npos)
        << c.name << ": " << error;
    EXPECT_FALSE(backend.HasClip("Assets/GameMain/Sounds/Broken.ogg")) << c.name;
  }
  EXPECT_EQ(backend.PlayVoice("Assets/GameMain/Sounds/Broken.ogg", Voice()), 0);
}

TEST_F(MixerAudioBackendTest, ReloadingAClipStopsTheVoicesOfTheOldSamples) {
  Load(kDeath);
  const int id = backend.PlayVoice(kDeath, Voice(1.0f, true));
  ASSERT_NE(id, 0);
  Load(kDeath);
  EXPECT_FALSE(backend.IsVoicePlaying(id));
  EXPECT_NE(backend.PlayVoice(kDeath, Voice()), 0);
}

TEST_F(MixerAudioBackendTest, PlaysStopsAndIgnoresIdsItNeverGave) {
  Load(kMusic);
  const int first = backend.PlayVoice(kMusic, Voice(1.0f, true));
  const int second = backend.PlayVoice(kMusic, Voice(1.0f, true));
  ASSERT_GT(first, 0);
  EXPECT_GT(second, first);
  EXPECT_NE(backend.ChannelOfVoice(first), backend.ChannelOfVoice(second));
  EXPECT_TRUE(backend.IsVoicePlaying(first));

  backend.StopVoice(first);
  EXPECT_FALSE(backend.IsVoicePlaying(first));
  EXPECT_TRUE(backend.IsVoicePlaying(second));
  EXPECT_EQ(backend.ChannelOfVoice(first), -1);

  for (int unknown : {0, -3, first, second + 100}) {
    backend.StopVoice(unknown);
    backend.PauseVoice(unknown);
    backend.ResumeVoice(unknown);
    backend.SetVoiceVolume(unknown, 0.5f);
    backend.SetVoiceMute(unknown, true);
    backend.SetVoicePosition(unknown, Engine::Vec3{1.0f});
    EXPECT_FALSE(backend.IsVoicePlaying(unknown)) << unknown;
  }
  EXPECT_TRUE(backend.IsVoicePlaying(second));
  EXPECT_EQ(backend.PlayVoice("Assets/GameMain/Sounds/NeverLoaded.ogg", Voice()), 0);
}

TEST_F(MixerAudioBackendTest, VolumeAndMuteReachTheChannel) {
  Load(kMusic);
  const int id = backend.PlayVoice(kMusic, Voice(0.5f, true));
  EXPECT_EQ(ChannelVolume(id), MIX_MAX_VOLUME / 2);
  backend.SetVoiceVolume(id, 0.25f);
  EXPECT_EQ(ChannelVolume(id), MIX_MAX_VOLUME / 4);
  backend.SetVoiceMute(id, true);
  EXPECT_EQ(ChannelVolume(id), 0);
  EXPECT_TRUE(backend.IsVoicePlaying(id)) << "a muted voice goes on playing";
  backend.SetVoiceMute(id, false);
  EXPECT_EQ(ChannelVolume(id), MIX_MAX_VOLUME / 4);
  backend.SetVoiceVolume(id, 3.0f);
  EXPECT_EQ(ChannelVolume(id), MIX_MAX_VOLUME);

  Framework::VoiceParams muted = Voice(1.0f, true);
  muted.mute = true;
  EXPECT_EQ(ChannelVolume(backend.PlayVoice(kMusic, muted)), 0);
}

TEST_F(MixerAudioBackendTest, APausedVoiceStillPlays) {
  Load(kDeath);
  Framework::VoiceParams tail = Voice();
  tail.startTime = 0.75f;  // 0.15 s left to play
  const int id = backend.PlayVoice(kDeath, tail);
  const int channel = backend.ChannelOfVoice(id);
  backend.PauseVoice(id);
  EXPECT_EQ(Mix_Paused(channel), 1);
  // Longer than what was left: a paused voice does not run out.
  SDL_Delay(250);
  EXPECT_TRUE(backend.IsVoicePlaying(id));
  backend.ResumeVoice(id);
  EXPECT_EQ(Mix_Paused(channel), 0);
  EXPECT_TRUE(WaitForEnd(backend, id));
}

TEST_F(MixerAudioBackendTest, AOneShotEndsAndALoopGoesOn) {
  Load(kClick);
  const int once = backend.PlayVoice(kClick, Voice());
  const int loop = backend.PlayVoice(kClick, Voice(1.0f, true));
  EXPECT_TRUE(WaitForEnd(backend, once));
  SDL_Delay(100);
  EXPECT_TRUE(backend.IsVoicePlaying(loop));
  backend.Update(0.1f);
  EXPECT_FALSE(backend.IsVoicePlaying(once));
  EXPECT_TRUE(backend.IsVoicePlaying(loop));
}

TEST_F(MixerAudioBackendTest, AnEndedVoiceKeepsNoHoldOnTheChannelItGaveUp) {
  Load(kClick);
  const int ended = backend.PlayVoice(kClick, Voice());
  ASSERT_TRUE(WaitForEnd(backend, ended));
  // Filling every channel reuses the one the ended voice had.
  std::vector<int> loops;
  for (int i = 0; i < MixerAudioBackend::kChannelCount; ++i) {
    loops.push_back(backend.PlayVoice(kClick, Voice(1.0f, true)));
    ASSERT_NE(loops.back(), 0) << "channel " << i;
  }
  backend.StopVoice(ended);
  backend.SetVoiceMute(ended, true);
  EXPECT_FALSE(backend.IsVoicePlaying(ended));
  for (int id : loops) {
    EXPECT_TRUE(backend.IsVoicePlaying(id)) << id;
    EXPECT_EQ(ChannelVolume(id), MIX_MAX_VOLUME) << id;
  }
}

TEST_F(MixerAudioBackendTest, WhenEveryChannelIsTakenANewVoiceDoesNotStart) {
  Load(kClick);
  std::vector<int> loops;
  for (int i = 0; i < MixerAudioBackend::kChannelCount; ++i)
    loops.push_back(backend.PlayVoice(kClick, Voice(1.0f, true)));
  EXPECT_EQ(backend.PlayVoice(kClick, Voice()), 0);
  backend.StopVoice(loops[5]);
  EXPECT_NE(backend.PlayVoice(kClick, Voice()), 0);
}

TEST_F(MixerAudioBackendTest, AVoiceStartsPartWayIntoItsClip) {
  Load(kDeath);
  Framework::VoiceParams late = Voice();
  late.startTime = 0.85f;  // of 0.9 s
  // The whole clip started beside it is mixed in the same chunks: it still plays when the late
  // one ends, however slowly the mixer runs.
  const int whole = backend.PlayVoice(kDeath, Voice());
  const int id = backend.PlayVoice(kDeath, late);
  ASSERT_NE(id, 0);
  EXPECT_TRUE(WaitForEnd(backend, id));
  EXPECT_TRUE(backend.IsVoicePlaying(whole)) << "the late voice played its clip's end only";
  backend.StopVoice(whole);

  Framework::VoiceParams past = Voice();
  past.startTime = 5.0f;
  EXPECT_EQ(backend.PlayVoice(kDeath, past), 0) << "nothing is left of a one-shot started past its end";

  // A loop may start anywhere, even several lengths in; it wraps and goes on.
  Framework::VoiceParams loop = Voice(1.0f, true);
  loop.startTime = 2.75f;
  const int looping = backend.PlayVoice(kDeath, loop);
  ASSERT_NE(looping, 0);
  SDL_Delay(200);
  EXPECT_TRUE(backend.IsVoicePlaying(looping));
  backend.StopVoice(looping);
  EXPECT_FALSE(backend.IsVoicePlaying(looping));
}

TEST_F(MixerAudioBackendTest, ListenerAndVoicePositionsSetA3DVoicesVolume) {
  Load(kMusic);
  Framework::VoiceParams params = Voice(1.0f, true);
  params.spatialBlend = 1.0f;
  params.maxDistance = 100.0f;
  params.position = Engine::Vec3{50.0f, 0.0f, 0.0f};
  const int id = backend.PlayVoice(kMusic, params);
  EXPECT_EQ(ChannelVolume(id), MIX_MAX_VOLUME / 2);
  backend.SetListenerPosition(Engine::Vec3{50.0f, 0.0f, 0.0f});
  EXPECT_EQ(ChannelVolume(id), MIX_MAX_VOLUME);
  backend.SetVoicePosition(id, Engine::Vec3{50.0f, 0.0f, 150.0f});
  EXPECT_EQ(ChannelVolume(id), 0);
  EXPECT_TRUE(backend.IsVoicePlaying(id)) << "a voice out of earshot still plays";
}

/// Hands the sound manager the shipped files at once.
class ShippedClipLoader final : public Framework::ClipLoader {
 public:
  void LoadClip(std::string_view path, Done done) override { done(true, ReadShipped(std::string(path))); }
};

TEST_F(MixerAudioBackendTest, TheSoundManagerCrossFadesMusicThroughVoiceVolumes) {
  ShippedClipLoader clips;
  Framework::EventPool events;
  Framework::SoundManager sound(backend, clips, events);
  ASSERT_TRUE(sound.AddSoundGroup("Music", false, false, 1.0f, 2));
  auto step = [&](float realDt) {
    sound.Update(0.0f, realDt);
    backend.Update(realDt);
  };
  auto volumeOf = [&](int serialId) {
    Framework::SoundAgent* agent = sound.GetPlayingSound(serialId);
    return agent == nullptr ? -1 : ChannelVolume(agent->GetVoiceId());
  };

  Framework::PlaySoundParams music;
  music.loop = true;
  music.fadeInSeconds = 1.0f;
  const int menu = sound.PlaySound(kMusic, "Music", 0, music);
  step(0.0f);
  ASSERT_TRUE(sound.IsPlayingSound(menu));
  EXPECT_EQ(volumeOf(menu), 0);
  step(0.5f);
  EXPECT_EQ(volumeOf(menu), MIX_MAX_VOLUME / 2);
  step(0.5f);
  EXPECT_EQ(volumeOf(menu), MIX_MAX_VOLUME);

  const int main = sound.PlaySound("Assets/GameMain/Music/MainBgm.mp3", "Music", 0, music);
  ASSERT_TRUE(sound.StopSound(menu, 1.0f));
  step(0.25f);
  ASSERT_TRUE(sound.IsPlayingSound(main));
  step(0.25f);
  EXPECT_EQ(volumeOf(menu), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(volumeOf(main), MIX_MAX_VOLUME / 4);

  sound.GetSoundGroup("Music")->SetMute(true);
  EXPECT_EQ(volumeOf(menu), 0);
  EXPECT_EQ(volumeOf(main), 0);
  sound.GetSoundGroup("Music")->SetMute(false);
  step(1.0f);
  EXPECT_FALSE(sound.IsPlayingSound(menu));
  EXPECT_EQ(volumeOf(main), MIX_MAX_VOLUME);
  sound.Shutdown();
}

TEST(MixerAudioBackendOpen, LoadsAndPlaysNothingUntilOpen) {
  MixerAudioBackend backend;
  std::string error;
  EXPECT_FALSE(backend.LoadClip(kClick, ReadShipped(kClick), &error));
  EXPECT_NE(error.find("not open"), std::string::npos) << error;
  EXPECT_EQ(backend.PlayVoice(kClick, Voice()), 0);
  EXPECT_FALSE(backend.IsVoicePlaying(1));
}

TEST(MixerAudioBackendOpen, OpensAgainAfterAnEarlierBackendClosed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (int round = 0; round < 2; ++round) {
    MixerAudioBackend backend;
    std::string error;
    ASSERT_TRUE(backend.Open(&error)) << "SDL's dummy audio driver: " << error;
    EXPECT_TRUE(backend.Open(&error)) << "opening twice is harmless";
    EXPECT_TRUE(backend.LoadClip(kClick, ReadShipped(kClick), &error)) << error;
    EXPECT_NE(backend.PlayVoice(kClick, Voice(1.0f, true)), 0);
  }
}

}  // namespace
}  // namespace Zavrin::Desktop
