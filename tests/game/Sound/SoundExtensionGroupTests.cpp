/*
 * Checks how mute and volume requests pass through SoundExtension to a sound group and on into the
 * settings. Each test starts its own SoundTestGame with a scratch settings file, makes the
 * request, and then compares the group, the settings in memory and, where saving matters, the text
 * of settings.json. The saved keys are made from the group's name, as in Setting.MusicMuted and
 * Setting.MusicVolume. Requests that cannot be met must log a warning and leave both the groups
 * and the settings as they were.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "SoundTestGame.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "game/Sound/SoundExtension.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;

// Music needs its second agent because the old piece is still fading out on one while the new
// piece starts on the other. The total is checked as well, since the loop alone would not notice a
// fifth group.
TEST(SoundExtensionGroupTests, SoundSetupAddsTheFourGroupsMusicWithRoomToCrossFade) {
  Testing::SoundTestGame sound;
  const struct {
    const char* name;
    int agents;
  } groups[] = {{"Music", 2}, {"Sound", 8}, {"UISound", 8}, {"TooltipSound", 2}};
  EXPECT_EQ(sound.Sound().GetSoundGroupCount(), 4u);
  for (const auto& expected : groups) {
    const Framework::SoundGroup* group = sound.Sound().GetSoundGroup(expected.name);
    ASSERT_NE(group, nullptr) << expected.name;
    EXPECT_EQ(group->GetAgentCount(), expected.agents) << expected.name;
    EXPECT_FALSE(group->GetMute()) << expected.name;
  }
}

// No frame is stepped in this test, so the group, the settings and the file must all be up to date
// when Mute returns.
TEST(SoundExtensionGroupTests, MuteSetsTheGroupAndSavesItsMutedKeyAtOnce) {
  Testing::SoundTestGame sound;
  auto& settings = GameEntry::Setting();
  for (const char* groupName : {"Music", "Sound", "UISound"}) {
    SCOPED_TRACE(groupName);
    const std::string key = std::string("Setting.") + groupName + "Muted";
    SoundExtension::Mute(sound.Sound(), groupName, true);
    EXPECT_TRUE(sound.Sound().GetSoundGroup(groupName)->GetMute());
    EXPECT_TRUE(SoundExtension::IsMuted(sound.Sound(), groupName));
    // The fallback is false, so a key that was never written fails here instead of passing by
    // default.
    EXPECT_TRUE(settings.GetBool(key, false));
    EXPECT_FALSE(settings.IsDirty()) << "saved without waiting for the frame";
    // Reads the file itself, because the settings object could answer from memory. The searched
    // text includes the space after the colon, so it also depends on how the file is formatted.
    EXPECT_NE(sound.Assets().Read("settings.json").find("\"" + key + "\": true"), std::string::npos);

    SoundExtension::Mute(sound.Sound(), groupName, false);
    EXPECT_FALSE(SoundExtension::IsMuted(sound.Sound(), groupName));
    // Unmuting must store false over the saved true; removing the key would fail here.
    EXPECT_NE(sound.Assets().Read("settings.json").find("\"" + key + "\": false"), std::string::npos);
  }
}

// The piece is already playing when the group is muted, and no frame follows, so the change must
// reach the open voice directly and not just sounds started later.
TEST(SoundExtensionGroupTests, MutingMusicSilencesThePieceThatIsPlaying) {
  Testing::SoundTestGame sound;
  const auto serialId = SoundExtension::PlayMusic(sound.Sound(), 1);
  Framework::SoundAgent* agent = sound.Started(serialId);
  ASSERT_NE(agent, nullptr);
  SoundExtension::Mute(sound.Sound(), "Music", true);
  EXPECT_TRUE(sound.Audio().FindVoice(agent->GetVoiceId())->mute);
}

TEST(SoundExtensionGroupTests, SetVolumeSetsTheGroupAndSavesWhatTheGroupKeeps) {
  Testing::SoundTestGame sound;
  auto& settings = GameEntry::Setting();
  SoundExtension::SetVolume(sound.Sound(), "Music", 0.6f);
  EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound.Sound(), "Music"), 0.6f);
  EXPECT_FLOAT_EQ(settings.GetFloat("Setting.MusicVolume", 0.0f), 0.6f);
  EXPECT_FALSE(settings.IsDirty());
  // This matches the beginning of the number, so further digits after 0.6 would still pass.
  EXPECT_NE(sound.Assets().Read("settings.json").find("\"Setting.MusicVolume\": 0.6"), std::string::npos);

  // A volume of 1.5 is above the range and the group keeps 1. The saved value must be that 1 as
  // well, or the file and the group would disagree.
  SoundExtension::SetVolume(sound.Sound(), "UISound", 1.5f);
  EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound.Sound(), "UISound"), 1.0f);
  EXPECT_FLOAT_EQ(settings.GetFloat("Setting.UISoundVolume", 0.0f), 1.0f);
}

// NaN compares false with both ends of a range, so a plain clamp would let it through. The volume
// is first set to 0.4 so that an unchanged value can be told from a default.
TEST(SoundExtensionGroupTests, VolumeThatIsNotANumberIsRefusedAndChangesNothing) {
  Testing::SoundTestGame sound;
  SoundExtension::SetVolume(sound.Sound(), "Sound", 0.4f);
  Framework::TestLogSink log;
  SoundExtension::SetVolume(sound.Sound(), "Sound", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Volume 'NaN' of sound group 'Sound' is not a number."))
      << (log.Lines().empty() ? "" : log.Lines().back().message);
  EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound.Sound(), "Sound"), 0.4f);
  EXPECT_FLOAT_EQ(GameEntry::Setting().GetFloat("Setting.SoundVolume", 0.0f), 0.4f);
}

TEST(SoundExtensionGroupTests, EmptyOrUnknownGroupWarnsAnswersMutedAndSilentAndWritesNothing) {
  const struct {
    const char* group;
    const char* warning;
  } cases[] = {{"", "Sound group is invalid."}, {"Voice", "Sound group 'Voice' is invalid."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    // A new game for each case keeps the setting and save counts of one case out of the next.
    Testing::SoundTestGame sound;
    auto& settings = GameEntry::Setting();
    // Taken after the set-up, so only saves caused by the four calls below would count.
    const std::size_t savesBefore = settings.SaveCount();
    Framework::TestLogSink log;

    EXPECT_TRUE(SoundExtension::IsMuted(sound.Sound(), c.group));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(sound.Sound(), c.group), 0.0f);
    SoundExtension::Mute(sound.Sound(), c.group, true);
    SoundExtension::SetVolume(sound.Sound(), c.group, 0.5f);

    // Two queries and two changes give one warning each, hence four, and the loop below requires
    // the same text from all of them.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message, c.warning);
    EXPECT_EQ(settings.Count(), 0u);
    EXPECT_EQ(settings.SaveCount(), savesBefore);
    for (const char* known : {"Music", "Sound", "UISound", "TooltipSound"}) {
      EXPECT_FALSE(sound.Sound().GetSoundGroup(known)->GetMute()) << known;
    }
  }
}

}  // namespace
}  // namespace Zavrin
