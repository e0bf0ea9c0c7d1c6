/*
 * Plays sounds through a SoundManager and compares what the recording backend was told with the
 * outcomes that came back as events. A test adds a group, asks for sounds and calls Step(), which
 * updates the manager and then dispatches the queued events; voices and outcomes are looked at
 * after that. VoiceIdOf() gives 0 for a sound that no longer plays, so a test that checks how a
 * voice ended takes its id while the sound is still playing. The clip loader answers at once
 * unless a test holds it, which is how the loading state is made visible.
 */
#include <gtest/gtest.h>

#include "framework/log/Log.h"
#include "framework/sound/SoundTestFixture.h"

namespace Framework::Testing {
namespace {

// Group and per-sound volume and mute combine into what the mixer is told, at once when a
// group changes, for every sound the group is playing.
struct VolumeCase {
  float groupVolume;
  bool groupMute;
  float volumeInGroup;
  bool muteInGroup;
  float expectedVolume;
  bool expectedMute;
};

// Joins the sound fixture with one row of the volume table; each row runs on a fixture of its own,
// so no group or voice carries over.
class SoundVolumeTest : public SoundTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundVolumeTest, GroupChangesApplyAtOnceToPlayingSounds) {
  const VolumeCase& c = GetParam();
  ASSERT_TRUE(sound.AddSoundGroup("Sound", false, false, 1.0f, 2));
  PlaySoundParams params;
  params.volumeInSoundGroup = c.volumeInGroup;
  params.muteInSoundGroup = c.muteInGroup;
  const int first = sound.PlaySound("A.ogg", "Sound", 0, params);
  const int second = sound.PlaySound("B.ogg", "Sound", 0, params);
  // Both sounds start while the group is at full volume and not muted. The row's group values are
  // set afterwards, so the checks below see changes to running voices, not start values.
  Step();

  SoundGroup* group = sound.GetSoundGroup("Sound");
  ASSERT_NE(group, nullptr);
  group->SetVolume(c.groupVolume);
  group->SetMute(c.groupMute);
  for (int serialId : {first, second}) {
    const auto& voice = Voice(VoiceIdOf(serialId));
    EXPECT_FLOAT_EQ(voice.volume, c.expectedVolume) << "serial " << serialId;
    EXPECT_EQ(voice.mute, c.expectedMute) << "serial " << serialId;
  }
}

// The expected volume is the group volume, held to 0 to 1, times the sound's own, and either mute
// makes it 0 and sets the flag. So 0.5 and 0.4 give 0.2, while 1.7 counts as 1 and -0.2 as 0.
INSTANTIATE_TEST_SUITE_P(Table, SoundVolumeTest,
                         ::testing::Values(VolumeCase{1.0f, false, 1.0f, false, 1.0f, false},
                                           VolumeCase{0.5f, false, 1.0f, false, 0.5f, false},
                                           VolumeCase{0.5f, false, 0.4f, false, 0.2f, false},
                                           VolumeCase{0.3f, true, 1.0f, false, 0.0f, true},
                                           VolumeCase{0.8f, false, 0.5f, true, 0.0f, true},
                                           VolumeCase{1.7f, false, 1.0f, false, 1.0f, false},     // clamped
                                           VolumeCase{-0.2f, false, 1.0f, false, 0.0f, false}));  // clamped

TEST_F(SoundTest, UnmutingAGroupRestoresEachSoundsOwnVolume) {
  ASSERT_TRUE(sound.AddSoundGroup("UISound", false, true, 0.5f, 2));
  PlaySoundParams quiet;
  quiet.volumeInSoundGroup = 0.5f;
  const int a = sound.PlaySound("A.ogg", "UISound", 0, quiet);
  const int b = sound.PlaySound("B.ogg", "UISound");
  Step();
  // The params of a voice are what it was started with; the checks after the unmute read volume
  // and mute, which follow later changes.
  EXPECT_EQ(Voice(VoiceIdOf(a)).params.volume, 0.0f) << "a muted group starts its sounds silent";
  EXPECT_TRUE(Voice(VoiceIdOf(a)).params.mute);

  sound.GetSoundGroup("UISound")->SetMute(false);
  // Group 0.5 times own 0.5 gives 0.25; the second sound has the default volume of its own and so
  // gets the group's 0.5.
  EXPECT_FLOAT_EQ(Voice(VoiceIdOf(a)).volume, 0.25f);
  EXPECT_FLOAT_EQ(Voice(VoiceIdOf(b)).volume, 0.5f);
  EXPECT_FALSE(Voice(VoiceIdOf(b)).mute);

  sound.GetPlayingSound(b)->SetVolumeInSoundGroup(0.2f);
  // 0.5 for the group times the new 0.2.
  EXPECT_FLOAT_EQ(Voice(VoiceIdOf(b)).volume, 0.1f);
}

TEST_F(SoundTest, GroupsAreNamedOnce) {
  // The sink has to exist before the calls whose errors it is meant to catch.
  TestLogSink log;
  EXPECT_TRUE(sound.AddSoundGroup("Music", false, false, 0.3f, 2));
  EXPECT_FALSE(sound.AddSoundGroup("Music"));
  EXPECT_FALSE(sound.AddSoundGroup(""));
  // A group without agents is refused as a whole: the name is not taken, as the lookups below
  // show.
  EXPECT_FALSE(sound.AddSoundGroup("Sound", false, false, 1.0f, 0));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound group 'Music' already exists."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound group 'Sound' needs at least one agent, not 0."));
  EXPECT_TRUE(sound.HasSoundGroup("Music"));
  EXPECT_FALSE(sound.HasSoundGroup("Sound"));
  EXPECT_EQ(sound.GetSoundGroup("Sound"), nullptr);
  EXPECT_EQ(sound.GetSoundGroupCount(), 1u);
  EXPECT_FLOAT_EQ(sound.GetSoundGroup("Music")->GetVolume(), 0.3f);
}

// --- Priorities ------------------------------------------------------------------------------

TEST_F(SoundTest, AFullGroupCutsOffItsLowestPrioritySound) {
  // Two agents are busy with priorities 1 and 5. The request with 9 takes the agent playing 1, and
  // a later request with 1 finds just 5 and 9 and is refused.
  ASSERT_TRUE(sound.AddSoundGroup("Sound", false, false, 1.0f, 2));
  PlaySoundParams low, high, higher;
  low.priority = 1;
  high.priority = 5;
  higher.priority = 9;
  const int lowId = sound.PlaySound("A.ogg", "Sound", 0, low);
  const int highId = sound.PlaySound("B.ogg", "Sound", 0, high);
  Step();
  // Read before the replacement, because afterwards the serial id no longer leads to a voice.
  const int lowVoice = VoiceIdOf(lowId);

  const int higherId = sound.PlaySound("C.ogg", "Sound", 0, higher);
  Step();
  EXPECT_FALSE(sound.IsPlayingSound(lowId));
  EXPECT_FALSE(Voice(lowVoice).playing) << "the replaced voice is cut off in the backend";
  EXPECT_TRUE(sound.IsPlayingSound(highId));
  EXPECT_TRUE(sound.IsPlayingSound(higherId));

  // Below everything that plays: the new sound fails, nothing is cut.
  TestLogSink log;
  // The pointer made from 7 is a marker that is compared and not dereferenced; it shows that user
  // data survives a refusal.
  const int ignoredId = sound.PlaySound("A.ogg", "Sound", 0, low, reinterpret_cast<void*>(7));
  Step();
  EXPECT_TRUE(sound.IsPlayingSound(highId));
  EXPECT_TRUE(sound.IsPlayingSound(higherId));
  // Four requests give four outcomes, three successes and this refusal. The sound that was cut off
  // adds none for its ending.
  ASSERT_EQ(outcomes.size(), 4u);
  EXPECT_FALSE(outcomes.back().success);
  EXPECT_EQ(outcomes.back().serialId, ignoredId);
  EXPECT_EQ(outcomes.back().code, PlaySoundErrorCode::LowerPriority);
  EXPECT_EQ(outcomes.back().userData, reinterpret_cast<void*>(7));
  const std::string expected =
      "Can not play sound 'A.ogg': every agent of sound group 'Sound' plays a sound of higher priority than "
      "1.";
  EXPECT_EQ(outcomes.back().message, expected);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, expected));
}

TEST_F(SoundTest, SamePriorityReplacesTheOldestUnlessTheGroupAvoidsIt) {
  ASSERT_TRUE(sound.AddSoundGroup("Sound", false, false, 1.0f, 2));
  // The second argument is the difference between the two groups: true keeps playing sounds from
  // being replaced by one of the same priority.
  ASSERT_TRUE(sound.AddSoundGroup("UISound", true, false, 1.0f, 2));
  PlaySoundParams same;
  same.priority = 3;
  for (const char* group : {"Sound", "UISound"}) {
    sound.PlaySound("A.ogg", group, 0, same);
    // A step between the two requests makes the first sound clearly the older one.
    Step();
    sound.PlaySound("B.ogg", group, 0, same);
    Step();
  }
  const int replacing = sound.PlaySound("C.ogg", "Sound", 0, same);
  const int refused = sound.PlaySound("C.ogg", "UISound", 0, same);
  Step();

  EXPECT_TRUE(sound.IsPlayingSound(replacing));
  // The literal ids rest on the order of the requests above: 1 and 2 went to "Sound", 3 and 4 to
  // "UISound". Another request before them would shift the numbers.
  EXPECT_FALSE(sound.IsPlayingSound(1)) << "the oldest of the same priority gives way";
  EXPECT_TRUE(sound.IsPlayingSound(2));
  EXPECT_FALSE(sound.IsPlayingSound(refused));
  EXPECT_TRUE(sound.IsPlayingSound(3));
  EXPECT_TRUE(sound.IsPlayingSound(4));
  ASSERT_FALSE(outcomes.empty());
  const Outcome& last = outcomes.back();
  EXPECT_EQ(last.serialId, refused);
  EXPECT_EQ(last.code, PlaySoundErrorCode::SamePriority);
  EXPECT_EQ(last.message,
            "Can not play sound 'C.ogg': every agent of sound group 'UISound' plays a sound of priority 3 or "
            "higher and the group keeps them from being replaced.");
}

TEST_F(SoundTest, ASoundFadingOutGivesWayFirstWhateverItsPriority) {
  // The group refuses replacement at the same priority, so a second sound of priority 64 could not
  // take the agent of the first if fading out did not count.
  ASSERT_TRUE(sound.AddSoundGroup("Music", true, false, 1.0f, 2));
  PlaySoundParams music;
  music.priority = 64;
  const int fading = sound.PlaySound("Music/Theme.mp3", "Music", 0, music);
  PlaySoundParams quiet;
  const int low = sound.PlaySound("A.ogg", "Music", 0, quiet);
  Step();
  // The sound still plays during its one-second fade, so both agents are busy when the next
  // request comes.
  ASSERT_TRUE(sound.StopSound(fading, 1.0f));
  const int next = sound.PlaySound("Music/Boss.mp3", "Music", 0, music);
  Step();
  EXPECT_TRUE(sound.IsPlayingSound(next));
  EXPECT_FALSE(sound.IsPlayingSound(fading));
  EXPECT_TRUE(sound.IsPlayingSound(low));
}

// --- Fades -----------------------------------------------------------------------------------

TEST_F(SoundTest, FadesFollowRealTimeWhileGameTimeIsStopped) {
  // The group volume of 0.5 is the top of the fade: each step of 0.25 s adds a quarter of it,
  // 0.125, and the fifth step stays at 0.5 because the fade is over.
  ASSERT_TRUE(sound.AddSoundGroup("Music", false, false, 0.5f, 2));
  PlaySoundParams params;
  params.loop = true;
  params.fadeInSeconds = 1.0f;
  const int id = sound.PlaySound("Music/Theme.mp3", "Music", 0, params);
  // This step starts the voice and does not count towards the fade, which is why the first step of
  // the loop ends at 0.125 and not at 0.25.
  Step(0.25f);
  const int voice = VoiceIdOf(id);
  EXPECT_FLOAT_EQ(Voice(voice).params.volume, 0.0f) << "a fade starts from silence";

  // Step() passes a game dt of 0: only real time moves the fade.
  for (float expected : {0.125f, 0.25f, 0.375f, 0.5f, 0.5f}) {
    Step(0.25f);
    EXPECT_NEAR(Voice(voice).volume, expected, 1e-5f);
  }

  // The fade out starts at 0.5 and takes 0.5 s, so one step of 0.25 s reaches 0.25 and the second
  // reaches silence and ends the voice.
  ASSERT_TRUE(sound.StopSound(id, 0.5f));
  Step(0.25f);
  EXPECT_NEAR(Voice(voice).volume, 0.25f, 1e-5f);
  EXPECT_TRUE(sound.IsPlayingSound(id)) << "still fading out";
  EXPECT_TRUE(Voice(voice).playing);
  Step(0.25f);
  EXPECT_FALSE(sound.IsPlayingSound(id));
  EXPECT_FALSE(Voice(voice).playing);
  EXPECT_FALSE(sound.StopSound(id, 0.5f)) << "nothing left to stop";
}

TEST_F(SoundTest, SwitchingMusicCrossFades) {
  ASSERT_TRUE(sound.AddSoundGroup("Music", false, false, 1.0f, 2));
  PlaySoundParams music;
  music.priority = 64;
  music.loop = true;
  music.fadeInSeconds = 1.0f;
  const int theme = sound.PlaySound("Music/Theme.mp3", "Music", 0, music);
  // The first step starts the voice, ten more cover the one-second fade, and one is left to spare.
  for (int i = 0; i < 12; ++i) Step(0.1f);
  const int themeVoice = VoiceIdOf(theme);
  ASSERT_NEAR(Voice(themeVoice).volume, 1.0f, 1e-5f);

  // The old piece has to be stopped before the new one is asked for, yet both are heard: each of
  // the two agents holds one of them during the change.
  sound.StopSound(theme, 1.0f);
  const int boss = sound.PlaySound("Music/Boss.mp3", "Music", 0, music);
  // The new voice trails the old one by a step: the old goes 0.5, then stops, while the new goes
  // 0, 0.5, 1.
  Step(0.5f);
  const int bossVoice = VoiceIdOf(boss);
  EXPECT_NEAR(Voice(themeVoice).volume, 0.5f, 1e-5f);
  EXPECT_NEAR(Voice(bossVoice).volume, 0.0f, 1e-5f) << "the new piece starts on this update";
  Step(0.5f);
  EXPECT_FALSE(Voice(themeVoice).playing);
  EXPECT_NEAR(Voice(bossVoice).volume, 0.5f, 1e-5f);
  Step(0.5f);
  EXPECT_NEAR(Voice(bossVoice).volume, 1.0f, 1e-5f);
  // The agent of the faded piece is free again, so one of the two is left playing.
  EXPECT_EQ(sound.GetSoundGroup("Music")->GetPlayingSoundCount(), 1);
}

TEST_F(SoundTest, StoppingDuringAFadeInFadesFromWhereItStands) {
  ASSERT_TRUE(sound.AddSoundGroup("Music"));
  PlaySoundParams params;
  params.fadeInSeconds = 2.0f;
  const int id = sound.PlaySound("Music/Theme.mp3", "Music", 0, params);
  // A step of no length starts the voice without moving its fade, so the next second is counted in
  // full: 1 of 2 seconds gives 0.5.
  Step(0.0f);
  Step(1.0f);
  const int voice = VoiceIdOf(id);
  ASSERT_NEAR(Voice(voice).volume, 0.5f, 1e-5f);
  sound.StopSound(id, 1.0f);
  // Half of the one-second fade out from 0.5 gives 0.25. A fade that began at full volume would
  // stand at 0.5 here.
  Step(0.5f);
  EXPECT_NEAR(Voice(voice).volume, 0.25f, 1e-5f);
  Step(0.5f);
  EXPECT_FALSE(Voice(voice).playing);
}

TEST_F(SoundTest, APausedSoundHoldsItsFade) {
  ASSERT_TRUE(sound.AddSoundGroup("Music"));
  PlaySoundParams params;
  params.fadeInSeconds = 1.0f;
  const int id = sound.PlaySound("Music/Theme.mp3", "Music", 0, params);
  Step(0.0f);
  Step(0.5f);
  const int voice = VoiceIdOf(id);
  EXPECT_TRUE(sound.PauseSound(id));
  // Half a second passes while paused and the volume stays at 0.5. After the resume 0.25 s more
  // gives 0.75, so the paused time is not made up.
  Step(0.5f);
  EXPECT_TRUE(Voice(voice).paused);
  EXPECT_NEAR(Voice(voice).volume, 0.5f, 1e-5f);
  EXPECT_TRUE(sound.ResumeSound(id));
  Step(0.25f);
  EXPECT_FALSE(Voice(voice).paused);
  EXPECT_NEAR(Voice(voice).volume, 0.75f, 1e-5f);
  // An id that was not handed out is answered with false.
  EXPECT_FALSE(sound.PauseSound(id + 100));
}

// --- Stopping --------------------------------------------------------------------------------

TEST_F(SoundTest, StopBySerialIdTouchesOnlyThatSound) {
  ASSERT_TRUE(sound.AddSoundGroup("Sound", false, false, 1.0f, 3));
  const int a = sound.PlaySound("A.ogg", "Sound");
  const int b = sound.PlaySound("B.ogg", "Sound");
  EXPECT_GT(b, a);
  Step();
  const int aVoice = VoiceIdOf(a);
  EXPECT_TRUE(sound.StopSound(a));
  EXPECT_FALSE(Voice(aVoice).playing) << "no fade: stopped at once";
  EXPECT_FALSE(sound.IsPlayingSound(a));
  EXPECT_TRUE(sound.IsPlayingSound(b));
  // A sound that has been stopped and ids that were not given out get the same answer, false.
  EXPECT_FALSE(sound.StopSound(a));
  EXPECT_FALSE(sound.StopSound(0));
  EXPECT_FALSE(sound.StopSound(999));
}

TEST_F(SoundTest, AOneShotEndsByItselfAndFreesItsAgent) {
  // With a single agent that keeps its sound against the same priority, the second request can
  // succeed just if the first sound has freed the agent.
  ASSERT_TRUE(sound.AddSoundGroup("Sound", true, false, 1.0f, 1));
  backend.SetClipLength("A.ogg", 0.3f);
  PlaySoundParams params;
  params.priority = 5;
  const int shot = sound.PlaySound("A.ogg", "Sound", 0, params);
  Step(0.1f);
  EXPECT_TRUE(sound.IsPlayingSound(shot));
  // Four steps of 0.1 s in all outlast the 0.3 s clip even if the step that starts the voice does
  // not count.
  Step(0.1f);
  Step(0.1f);
  Step(0.1f);
  EXPECT_FALSE(sound.IsPlayingSound(shot));
  EXPECT_FALSE(sound.StopSound(shot)) << "a sound that already ended is not stopped again";
  const int next = sound.PlaySound("B.ogg", "Sound", 0, params);
  Step();
  EXPECT_TRUE(sound.IsPlayingSound(next)) << "the free agent takes the same priority";
}

TEST_F(SoundTest, StopAllLoadedFadesEveryGroupAndStopAllLoadingCancelsQuietly) {
  ASSERT_TRUE(sound.AddSoundGroup("Music", false, false, 1.0f, 1));
  ASSERT_TRUE(sound.AddSoundGroup("Sound", false, false, 1.0f, 2));
  const int music = sound.PlaySound("Music/Theme.mp3", "Music");
  const int effect = sound.PlaySound("A.ogg", "Sound");
  Step();
  // The hold begins after the first two clips were loaded, so they play while the next request
  // stays in the loading state.
  clips.Hold(true);
  const int loading = sound.PlaySound("Music/Boss.mp3", "Music");
  Step();
  EXPECT_TRUE(sound.IsLoadingSound(loading));
  EXPECT_EQ(sound.GetAllLoadingSoundSerialIds(), std::vector<int>{loading});

  sound.StopAllLoadingSounds();
  sound.StopAllLoadedSounds(0.5f);
  EXPECT_FALSE(sound.IsLoadingSound(loading));
  EXPECT_TRUE(sound.IsPlayingSound(music)) << "fading out";
  // The held load is answered after its request was cancelled; the late answer must neither start
  // a voice nor report an outcome.
  clips.Release();
  // Two steps of 0.25 s cover the 0.5 s fade given to both groups.
  Step(0.25f);
  Step(0.25f);
  EXPECT_FALSE(sound.IsPlayingSound(music));
  EXPECT_FALSE(sound.IsPlayingSound(effect));
  EXPECT_FALSE(sound.IsPlayingSound(loading)) << "a cancelled load never starts";
  EXPECT_TRUE(backend.PlayingVoiceIds().empty());
  EXPECT_EQ(outcomes.size(), 2u) << "the cancelled request reports nothing";
}

TEST_F(SoundTest, StoppingALoadingSoundCancelsIt) {
  ASSERT_TRUE(sound.AddSoundGroup("Sound"));
  clips.Hold(true);
  const int id = sound.PlaySound("A.ogg", "Sound");
  Step();
  EXPECT_TRUE(sound.IsLoadingSound(id));
  EXPECT_FALSE(sound.IsPlayingSound(id));
  // There is no voice to fade yet, so the fade time makes no difference: the request is dropped at
  // once and the stop counts as done.
  EXPECT_TRUE(sound.StopSound(id, 1.0f));
  EXPECT_FALSE(sound.IsLoadingSound(id));
  clips.Release();
  Step();
  EXPECT_FALSE(sound.IsPlayingSound(id));
  EXPECT_TRUE(outcomes.empty());
}

// --- Outcomes --------------------------------------------------------------------------------

TEST_F(SoundTest, OutcomesArriveOnALaterFrameWithTheirUserData) {
  ASSERT_TRUE(sound.AddSoundGroup("Sound", false, false, 1.0f, 2));
  int owner = 0;
  TestLogSink log;
  const int played = sound.PlaySound("A.ogg", "Sound", 0, {}, &owner);
  const int missing = sound.PlaySound("Sounds/Missing.wav", "Sound", 0, {}, &owner);
  const int noGroup = sound.PlaySound("B.ogg", "Effects", 0, {}, &owner);
  // The clips were answered inside PlaySound(), and the missing group is known there too, yet no
  // handler has run: a caller has its serial id before it hears the outcome.
  EXPECT_TRUE(outcomes.empty());
  EXPECT_EQ(clips.LoadCount(), 2) << "nothing is loaded for a group that does not exist";

  // The two halves of Step() are called apart here to look between them, where the outcomes wait
  // in the event queue.
  sound.Update(0.0f, 0.1f);
  EXPECT_TRUE(outcomes.empty()) << "outcomes are queued for the next dispatch";
  events.Update(0.0f, 0.1f);
  // The outcomes come in the order of the requests, so the checks below can go by index.
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_TRUE(outcomes[0].success);
  EXPECT_EQ(outcomes[0].serialId, played);
  EXPECT_EQ(outcomes[0].asset, "A.ogg");
  EXPECT_EQ(outcomes[0].group, "Sound");
  for (const Outcome& o : outcomes) EXPECT_EQ(o.userData, &owner);

  EXPECT_EQ(outcomes[1].serialId, missing);
  EXPECT_EQ(outcomes[1].code, PlaySoundErrorCode::AssetLoadFailure);
  EXPECT_EQ(outcomes[1].message,
            "Can not load sound asset 'Sounds/Missing.wav': file 'Sounds/Missing.wav' does not exist");
  EXPECT_EQ(outcomes[2].serialId, noGroup);
  EXPECT_EQ(outcomes[2].code, PlaySoundErrorCode::SoundGroupMissing);
  EXPECT_EQ(outcomes[2].message, "Can not play sound 'B.ogg': sound group 'Effects' does not exist.");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, outcomes[1].message));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, outcomes[2].message));
  EXPECT_FALSE(sound.IsPlayingSound(missing));
}

TEST_F(SoundTest, AClipTheBackendCannotDecodeFailsAndALoadedClipIsNotReadAgain) {
  ASSERT_TRUE(sound.AddSoundGroup("Sound", false, false, 1.0f, 4));
  // The clip itself can be read, but the backend turns it down. That counts as a load failure,
  // with the backend's reason in the message.
  backend.RejectClip("C.ogg", "not an Ogg stream");
  sound.PlaySound("C.ogg", "Sound");
  sound.PlaySound("A.ogg", "Sound");
  Step();
  sound.PlaySound("A.ogg", "Sound");
  Step();
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_EQ(outcomes[0].code, PlaySoundErrorCode::AssetLoadFailure);
  EXPECT_EQ(outcomes[0].message, "Can not load sound asset 'C.ogg': not an Ogg stream");
  EXPECT_TRUE(outcomes[2].success);
  // Three requests cause two reads, one for C.ogg and one for A.ogg.
  EXPECT_EQ(clips.LoadCount(), 2) << "the backend keeps the decoded A.ogg";
}

TEST_F(SoundTest, PlayParametersReachTheBackend) {
  ASSERT_TRUE(sound.AddSoundGroup("Sound"));
  PlaySoundParams params;
  params.time = 0.5f;
  params.loop = true;
  params.pitch = 1.25f;
  params.panStereo = -0.5f;
  params.spatialBlend = 1.0f;
  params.maxDistance = 30.0f;
  params.dopplerLevel = 0.0f;
  const int id = sound.PlaySound("A.ogg", "Sound", 0, params, Engine::Vec3(1.0f, 2.0f, 3.0f));
  Step();
  const VoiceParams& sent = Voice(VoiceIdOf(id)).params;
  EXPECT_FLOAT_EQ(sent.startTime, 0.5f);
  EXPECT_TRUE(sent.loop);
  EXPECT_FLOAT_EQ(sent.pitch, 1.25f);
  EXPECT_FLOAT_EQ(sent.panStereo, -0.5f);
  EXPECT_FLOAT_EQ(sent.spatialBlend, 1.0f);
  EXPECT_FLOAT_EQ(sent.maxDistance, 30.0f);
  EXPECT_FLOAT_EQ(sent.dopplerLevel, 0.0f);
  // The position is optional, so it must be known to be there before it is dereferenced.
  ASSERT_TRUE(sent.position.has_value());
  EXPECT_EQ(*sent.position, Engine::Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(SoundTest, SerialIdsKeepGrowingAcrossFailures) {
  int previous = 0;
  for (int i = 0; i < 5; ++i) {
    const int id = sound.PlaySound("A.ogg", "NoSuchGroup");
    // A refused request uses up an id as well, so an id is not shared by two requests. Starting
    // from 0 also shows that ids are positive.
    EXPECT_GT(id, previous);
    previous = id;
  }
}

}  // namespace
}  // namespace Framework::Testing
