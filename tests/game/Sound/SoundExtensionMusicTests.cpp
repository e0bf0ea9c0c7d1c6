/*
 * Plays, replaces and stops background music through SoundExtension and checks the result at three
 * levels: the remembered serial id, the sound agent and the voice in the null audio backend.
 * PlayMusic hands back a serial id that tests as false on failure, and Started turns that id into
 * the agent once the sound runs. The id of the current music is kept by SoundExtension rather than
 * by the caller, so the cases check it after a play, a failed play and a stop. Fades advance only
 * through Step, where ten steps cover the one-second fade-in.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SoundTestGame.h"
#include "framework/log/Log.h"
#include "game/Sound/SoundExtension.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;
using Framework::NullAudioBackend;

// Counts the stop requests recorded by the backend. The cast turns the signed result of count_if
// into the unsigned type the expectations compare with.
std::size_t StopCalls(const NullAudioBackend& audio) {
  return static_cast<std::size_t>(
      std::count_if(audio.Calls().begin(), audio.Calls().end(),
                    [](const auto& call) { return call.kind == NullAudioBackend::CallKind::Stop; }));
}

TEST(SoundExtensionMusicTests, MusicLoopsInTheMusicGroupAtPriority64AndFadesInOverOneSecond) {
  Testing::SoundTestGame sound;
  const auto serialId = SoundExtension::PlayMusic(sound.Sound(), 1);
  ASSERT_TRUE(serialId);
  EXPECT_EQ(SoundExtension::MusicSerialId(), serialId);

  Framework::SoundAgent* agent = sound.Started(serialId);
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->GetClipPath(), "Assets/GameMain/Music/MenuBgm.mp3");
  EXPECT_EQ(agent->GetPriority(), 64);
  EXPECT_FLOAT_EQ(agent->GetVolumeInSoundGroup(), 1.0f);
  const auto* voice = sound.Audio().FindVoice(agent->GetVoiceId());
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->params.loop);
  EXPECT_FLOAT_EQ(voice->params.spatialBlend, 0.0f);
  // params holds what the voice was started with, while voice->volume below is the level that
  // moves with the fade.
  EXPECT_FLOAT_EQ(voice->params.volume, 0.0f) << "starts from silence";

  // What is heard: half way up half a second later, full after the second.
  const float started = voice->volume;
  // The fade may already have advanced by the time the agent is returned, so the rise is measured
  // from here. Starting below 0.5 leaves room for the full half step: from 0.1, five steps give
  // 0.6 and five more are capped at 1.
  EXPECT_LT(started, 0.5f);
  sound.Step(5);
  EXPECT_NEAR(voice->volume - started, 0.5f, 0.01f);
  sound.Step(5);
  EXPECT_FLOAT_EQ(voice->volume, 1.0f);
  EXPECT_FLOAT_EQ(agent->GetFadeFactor(), 1.0f);
  EXPECT_TRUE(sound.Sound().IsPlayingSound(*serialId));
}

TEST(SoundExtensionMusicTests, NewMusicReplacesTheOldOneWhichFadesOutWhileTheNewFadesIn) {
  Testing::SoundTestGame sound;
  const auto first = SoundExtension::PlayMusic(sound.Sound(), 1);
  ASSERT_NE(sound.Started(first), nullptr);
  // Lets the first track reach full volume, so the fade-out seen below starts from there.
  sound.Step(10);

  const auto second = SoundExtension::PlayMusic(sound.Sound(), 2);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(SoundExtension::MusicSerialId(), second);
  Framework::SoundAgent* newAgent = sound.Started(second);
  ASSERT_NE(newAgent, nullptr);
  Framework::SoundAgent* oldAgent = sound.Sound().GetPlayingSound(*first);
  ASSERT_NE(oldAgent, nullptr) << "still fading out";
  EXPECT_TRUE(oldAgent->IsStopping());
  EXPECT_GT(oldAgent->GetFadeFactor(), 0.0f);
  EXPECT_LT(newAgent->GetFadeFactor(), 1.0f);

  sound.Step(10);
  EXPECT_FALSE(sound.Sound().IsPlayingSound(*first));
  EXPECT_TRUE(sound.Sound().IsPlayingSound(*second));
  EXPECT_FLOAT_EQ(newAgent->GetFadeFactor(), 1.0f);
  // Counting voices also catches an old voice left running after its agent has gone.
  EXPECT_EQ(sound.Audio().PlayingVoiceIds().size(), 1u);
}

TEST(SoundExtensionMusicTests, MusicMissingFromTheTableStopsTheCurrentOneAndLeavesNoneMusicPlaying) {
  Testing::SoundTestGame sound;
  const auto playing = SoundExtension::PlayMusic(sound.Sound(), 1);
  ASSERT_NE(sound.Started(playing), nullptr);

  Framework::TestLogSink log;
  // A request that fails still ends the current track and clears the remembered id.
  EXPECT_FALSE(SoundExtension::PlayMusic(sound.Sound(), 99));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not load music '99' from data table."));
  EXPECT_FALSE(SoundExtension::MusicSerialId());
  sound.Step(12);
  EXPECT_FALSE(sound.Sound().IsPlayingSound(*playing));
  EXPECT_TRUE(sound.Audio().PlayingVoiceIds().empty());
}

TEST(SoundExtensionMusicTests, StoppingTwiceStopsOnceAndStoppingWithoutMusicDoesNothing) {
  Testing::SoundTestGame sound;
  Framework::TestLogSink log;
  SoundExtension::StopMusic(sound.Sound());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

  const auto serialId = SoundExtension::PlayMusic(sound.Sound(), 2);
  ASSERT_NE(sound.Started(serialId), nullptr);
  SoundExtension::StopMusic(sound.Sound());
  EXPECT_FALSE(SoundExtension::MusicSerialId());
  EXPECT_TRUE(sound.Sound().GetPlayingSound(*serialId)->IsStopping()) << "fades out, not cut";
  SoundExtension::StopMusic(sound.Sound());
  sound.Step(12);
  EXPECT_FALSE(sound.Sound().IsPlayingSound(*serialId));
  // The second StopMusic came during the fade-out, with the id already cleared, so it must not add
  // another stop.
  EXPECT_EQ(StopCalls(sound.Audio()), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(SoundExtensionMusicTests, StopAfterEverySoundWasStoppedElsewhereIsHarmless) {
  // A scene change stops every sound without telling the music its id is stale.
  Testing::SoundTestGame sound;
  const auto serialId = SoundExtension::PlayMusic(sound.Sound(), 1);
  ASSERT_NE(sound.Started(serialId), nullptr);
  // This goes past SoundExtension, so the remembered id now names a sound that is no longer
  // playing.
  sound.Sound().StopAllLoadedSounds();
  sound.Step();
  Framework::TestLogSink log;
  SoundExtension::StopMusic(sound.Sound());
  EXPECT_FALSE(SoundExtension::MusicSerialId());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

  // The stale id must not get in the way of the next track.
  const auto next = SoundExtension::PlayMusic(sound.Sound(), 2);
  ASSERT_NE(sound.Started(next), nullptr);
  EXPECT_EQ(sound.Sound().GetPlayingSound(*next)->GetClipPath(), "Assets/GameMain/Music/MainBgm.mp3");
}

}  // namespace
}  // namespace Zavrin
