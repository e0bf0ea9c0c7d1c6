/*
 * Checks the paths that AssetUtility builds from short asset names. Plain kinds go through a table
 * of function pointers, while dictionaries and fonts also depend on a language and get their own
 * tests. That language is either passed in, which needs no running game, or taken from the
 * localization manager, which needs a test host.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/localization/LocalizationManager.h"
#include "game/Base/AssetUtility.h"
#include "game/Base/GameEntry.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

TEST(AssetUtility, EveryKindOfAssetHasItsFolderAndExtension) {
  struct Case {
    // Fits the functions that take just a name. The expected text is compared with a returned
    // std::string, so the comparison is by content, not by pointer.
    std::string (*path)(std::string_view);
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {&AssetUtility::GetConfigAsset, "DefaultConfig", "Assets/GameMain/Configs/DefaultConfig.txt"},
      {&AssetUtility::GetDataTableAsset, "Level_Hard", "Assets/GameMain/DataTables/Level_Hard.txt"},
      {&AssetUtility::GetSceneAsset, "Main", "Assets/GameMain/Scenes/Main.scene"},
      {&AssetUtility::GetMusicAsset, "MenuBgm", "Assets/GameMain/Music/MenuBgm.mp3"},
      {&AssetUtility::GetSoundAsset, "Skill", "Assets/GameMain/Sounds/Skill.wav"},
      // The compressed world sounds are Ogg files, whatever the operation's name says.
      {&AssetUtility::GetSoundAssetMp3, "Strike", "Assets/GameMain/Sounds/Strike.ogg"},
      {&AssetUtility::GetEntityAsset, "Player", "Assets/GameMain/Entities/Player.template"},
      {&AssetUtility::GetUIFormAsset, "MenuForm", "Assets/GameMain/UI/UIForms/MenuForm.template"},
      {&AssetUtility::GetUISpriteAsset, "Head10003", "Assets/GameMain/UI/UISprites/Head10003.png"},
      {&AssetUtility::GetUISoundAsset, "Click", "Assets/GameMain/UI/UISounds/Click.ogg"},
      {&AssetUtility::GetEntityAsset, "", "Assets/GameMain/Entities/.template"},
  };
  // The last row shows that an empty name is not refused: folder and extension are joined as
  // usual, giving "Entities/.template". The name is printed on failure to identify the row.
  for (const Case& c : cases) EXPECT_EQ(c.path(c.name), c.expected) << c.name;
}

TEST(AssetUtility, DictionariesAndFontsLiveInTheLanguagesFolder) {
  using Framework::Language;
  // The language is given explicitly, so these calls run without a game host.
  EXPECT_EQ(AssetUtility::GetDictionaryAsset(Language::English, "Default"),
            "Assets/GameMain/Localization/English/Dictionaries/Default.xml");
  EXPECT_EQ(AssetUtility::GetDictionaryAsset(Language::ChineseTraditional, "Menu"),
            "Assets/GameMain/Localization/ChineseTraditional/Dictionaries/Menu.xml");
  EXPECT_EQ(AssetUtility::GetFontAsset(Language::Korean, "MainFont"),
            "Assets/GameMain/Localization/Korean/Fonts/MainFont.ttf");
}

TEST(AssetUtility, WithoutALanguageTheCurrentDisplayLanguageIsTaken) {
  // Must be created before the first GameEntry call, since the one-argument overloads depend on
  // the current language.
  Testing::GameTestHost game;
  GameEntry::Localization().SetLanguage(Framework::Language::ChineseSimplified);
  EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default"),
            "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.xml");
  EXPECT_EQ(AssetUtility::GetFontAsset("MainFont"),
            "Assets/GameMain/Localization/ChineseSimplified/Fonts/MainFont.ttf");
  // Switching within the same test shows that the path follows the language at each call and is
  // not kept from the first one.
  GameEntry::Localization().SetLanguage(Framework::Language::English);
  EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default"),
            "Assets/GameMain/Localization/English/Dictionaries/Default.xml");
}

}  // namespace
}  // namespace Zavrin
