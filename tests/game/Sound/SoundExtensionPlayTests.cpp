/*
 * Checks what the play functions of SoundExtension hand to the sound manager and the audio
 * backend. World sounds are run through a table of function pointers, so four functions share the
 * same expectations and differ just in group and file extension; UI sounds have a test of their
 * own. Each successful play goes from a table row to a serial id, then through Started to an
 * agent, and from the agent to the backend's voice with its parameters. A row or table that cannot
 * be found gives no id and a warning.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SoundTestGame.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "game/Sound/SoundExtension.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;
using PlayFn = std::optional<int> (*)(Framework::SoundManager&, int, Engine::Object*, void*);

// Calls through the play pointer must pass all four arguments, because default arguments are not
// part of a function pointer's type. Direct calls further down leave some of them out.
struct WorldSoundCase {
  const char* name;
  PlayFn play;
  const char* group;
  const char* extension;
};

// The two Mp3 functions are expected to play .ogg files, whatever their names say.
const WorldSoundCase kWorldSoundCases[] = {
    {"PlaySoundWav", &SoundExtension::PlaySoundWav, "Sound", ".wav"},
    {"PlaySoundMp3", &SoundExtension::PlaySoundMp3, "Sound", ".ogg"},
    {"PlayTooltipSoundWav", &SoundExtension::PlayTooltipSoundWav, "TooltipSound", ".wav"},
    {"PlayTooltipSoundMp3", &SoundExtension::PlayTooltipSoundMp3, "TooltipSound", ".ogg"},
};

// Row 2 supplies priority 30, volume 0.8, full spatial blend and no loop, and row 5 is there
// because it loops. Both are played through each function, so the loop flag is seen to come from
// the row and not from the function.
TEST(SoundExtensionPlayTests, WorldSoundsPlayTheRowsFileOfTheirKindInTheirGroupWithTheRowsSettings) {
  for (const WorldSoundCase& c : kWorldSoundCases) {
    SCOPED_TRACE(c.name);
    Testing::SoundTestGame sound;
    int userData = 0;
    const auto serialId = c.play(sound.Sound(), 2, nullptr, &userData);
    Framework::SoundAgent* agent = sound.Started(serialId);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->GetClipPath(), std::string("Assets/GameMain/Sounds/Blow") + c.extension);
    // Compares addresses: the pointer given to the play function must come back unchanged from the
    // agent.
    EXPECT_EQ(agent->GetUserData(), &userData);
    EXPECT_EQ(agent->GetPriority(), 30);
    EXPECT_FLOAT_EQ(agent->GetVolumeInSoundGroup(), 0.8f);
    EXPECT_FLOAT_EQ(agent->GetFadeFactor(), 1.0f) << "no fade-in";
    const Framework::SoundGroup* group = sound.Sound().GetSoundGroup(c.group);
    ASSERT_NE(group, nullptr);
    // Has to be checked before row 5 is started below, which would add a second sound to the
    // group.
    EXPECT_EQ(group->GetPlayingSoundCount(), 1);
    const auto* voice = sound.Audio().FindVoice(agent->GetVoiceId());
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->params.loop);
    EXPECT_FLOAT_EQ(voice->params.spatialBlend, 1.0f);
    // Row 2 says 50 in its MaxDistance column, yet the voice must keep the default of
    // PlaySoundParams.
    EXPECT_FLOAT_EQ(voice->params.maxDistance, Framework::PlaySoundParams{}.maxDistance)
        << "the row's distance is not a playback setting";

    const auto looping = c.play(sound.Sound(), 5, nullptr, nullptr);
    Framework::SoundAgent* loopAgent = sound.Started(looping);
    ASSERT_NE(loopAgent, nullptr);
    EXPECT_EQ(loopAgent->GetClipPath(), std::string("Assets/GameMain/Sounds/Skill") + c.extension);
    EXPECT_TRUE(sound.Audio().FindVoice(loopAgent->GetVoiceId())->params.loop);
  }
}

// Row 3 lies between the existing rows 2 and 5, so a lookup that settled for a neighbouring row
// would be caught.
TEST(SoundExtensionPlayTests, WorldSoundMissingFromTheTableWarnsAndPlaysNothing) {
  for (const WorldSoundCase& c : kWorldSoundCases) {
    SCOPED_TRACE(c.name);
    Testing::SoundTestGame sound;
    Framework::TestLogSink log;
    EXPECT_FALSE(c.play(sound.Sound(), 3, nullptr, nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not load sound '3' from data table."));
    // Two frames are what a real request needs to load and start, so a sound that began late would
    // show up here.
    sound.Step(2);
    EXPECT_TRUE(sound.Audio().PlayingVoiceIds().empty());
  }
}

TEST(SoundExtensionPlayTests, SoundsWarnInsteadOfFailingWhenTheirTableIsNotLoaded) {
  Testing::SoundTestGame sound;
  auto& tables = GameEntry::DataTable();
  // The ids asked for below exist in the tables made by the set-up, so the missing tables are the
  // sole cause of the warnings. The text is the same as for a missing row.
  tables.DestroyDataTable<DRMusic>();
  tables.DestroyDataTable<DRSound>();
  tables.DestroyDataTable<DRUISound>();
  Framework::TestLogSink log;
  EXPECT_FALSE(SoundExtension::PlayMusic(sound.Sound(), 1));
  EXPECT_FALSE(SoundExtension::PlaySoundMp3(sound.Sound(), 2));
  EXPECT_FALSE(SoundExtension::PlayUISound(sound.Sound(), 1));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not load music '1' from data table."));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not load sound '2' from data table."));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not load UI sound '1' from data table."));
}

// Row 5 loops, so it does not end by itself and its stop must come from the destroyed object.
TEST(SoundExtensionPlayTests, BoundSoundFollowsItsObjectAndEndsWithIt) {
  Testing::SoundTestGame sound;
  Engine::Object& monster = sound.Game().World().CreateObject("Monster");
  monster.GetTransform().SetPosition(Engine::Vec3(3.0f, 1.0f, -2.0f));
  const auto serialId = SoundExtension::PlaySoundMp3(sound.Sound(), 5, &monster);
  Framework::SoundAgent* agent = sound.Started(serialId);
  ASSERT_NE(agent, nullptr);
  const auto* voice = sound.Audio().FindVoice(agent->GetVoiceId());
  ASSERT_TRUE(voice->params.position.has_value());
  EXPECT_FLOAT_EQ(voice->params.position->x, 3.0f);
  EXPECT_FLOAT_EQ(voice->params.position->z, -2.0f);

  monster.GetTransform().SetPosition(Engine::Vec3(8.0f, 1.0f, 0.0f));
  // A single frame must be enough to carry the object's new position to the voice.
  sound.Step();
  EXPECT_FLOAT_EQ(sound.Audio().FindVoice(agent->GetVoiceId())->params.position->x, 8.0f);

  sound.Game().World().Destroy(monster);
  sound.Step(2);
  EXPECT_FALSE(sound.Sound().IsPlayingSound(*serialId)) << "a looping sound of a gone object stops";
}

// The UI table has no loop or spatial columns, so the flat, unlooped playback cannot come from the
// row.
TEST(SoundExtensionPlayTests, UISoundPlaysTheRowsOggFileInTheUISoundGroupFlatAndOnce) {
  Testing::SoundTestGame sound;
  const auto serialId = SoundExtension::PlayUISound(sound.Sound(), 1);
  Framework::SoundAgent* agent = sound.Started(serialId);
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->GetClipPath(), "Assets/GameMain/UI/UISounds/Click.ogg");
  EXPECT_EQ(agent->GetPriority(), 10);
  EXPECT_FLOAT_EQ(agent->GetVolumeInSoundGroup(), 0.7f);
  EXPECT_EQ(sound.Sound().GetSoundGroup("UISound")->GetPlayingSoundCount(), 1);
  const auto* voice = sound.Audio().FindVoice(agent->GetVoiceId());
  EXPECT_FALSE(voice->params.loop);
  EXPECT_FLOAT_EQ(voice->params.spatialBlend, 0.0f);
  EXPECT_FALSE(voice->params.position.has_value());

  Framework::TestLogSink log;
  // Id 2 exists in the music and world-sound tables but not in the UI one, so a lookup in the
  // wrong table would find a row and fail this check.
  EXPECT_FALSE(SoundExtension::PlayUISound(sound.Sound(), 2));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not load UI sound '2' from data table."));
}

}  // namespace
}  // namespace Zavrin
