#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/Base/SettingKeys.h"

namespace Zavrin {
namespace {

// The keys are the names a player's saved file already holds: a key spelled differently reads
// as a missing setting and the player's progress, sound choices or unlocks are silently lost.
TEST(SettingKeys, EveryKeyIsTheNameStoredFilesHold) {
  struct Case {
    std::string key;
    std::string_view stored;
  };
  const Case cases[] = {
      {std::string(SettingKeys::Language), "Setting.Language"},
      {std::string(SettingKeys::QualityLevel), "Setting.QualityLevel"},
      {std::string(SettingKeys::GameCount), "Setting.GameCount"},
      {std::string(SettingKeys::IsShowGuide), "Setting.IsShowGuide"},
      {std::string(SettingKeys::PlayerLevel), "Setting.PlayerLevel"},
      {std::string(SettingKeys::PlayerExp), "Setting.PlayerExp"},
      {std::string(SettingKeys::PlayerSp), "Setting.PlayerSp"},
      {std::string(SettingKeys::WifeCount), "Setting.WifeCount"},
      {std::string(SettingKeys::MaxWifeCount), "Setting.MaxWifeCount"},
      {SettingKeys::Muted("Music"), "Setting.MusicMuted"},
      {SettingKeys::Muted("UISound"), "Setting.UISoundMuted"},
      {SettingKeys::Volume("Sound"), "Setting.SoundVolume"},
      {SettingKeys::Volume("Music"), "Setting.MusicVolume"},
      {SettingKeys::SkinUnlocked(9002), "Setting.SkinId9002"},
      {SettingKeys::SkinUnlocked(std::string_view("9010")), "Setting.SkinId9010"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.stored);
}

}  // namespace
}  // namespace Zavrin
