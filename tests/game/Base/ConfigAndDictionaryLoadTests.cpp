// Loading the configuration and dictionaries by name, on a game host whose assets are a
// scratch folder.

#include <gtest/gtest.h>

#include "framework/config/ConfigManager.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/localization/LoadDictionaryFailureEventArgs.h"
#include "framework/localization/LoadDictionarySuccessEventArgs.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/log/Log.h"
#include "framework/resource/ScratchAssets.h"
#include "game/Base/ConfigExtension.h"
#include "game/Base/GameEntry.h"
#include "game/Base/LocalizationExtension.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Zavrin {
namespace {

using ConfigOutcomes = Framework::Testing::LoadOutcomeRecorder<Framework::LoadConfigSuccessEventArgs,
                                                               Framework::LoadConfigFailureEventArgs>;
using DictionaryOutcomes = Framework::Testing::LoadOutcomeRecorder<Framework::LoadDictionarySuccessEventArgs,
                                                                   Framework::LoadDictionaryFailureEventArgs>;

constexpr std::string_view Dictionary = R"(<Dictionaries>
  <Dictionary Language="English"><String Key="Menu.Start" Value="Start" /></Dictionary>
  <Dictionary Language="ChineseSimplified"><String Key="Menu.Start" Value="开始" /></Dictionary>
</Dictionaries>)";

// Gives each test its own scratch asset folder, a game host reading from it and a log sink. The
// order of the members matters: they are constructed top to bottom and destroyed in reverse.
class ConfigAndDictionaryLoad : public ::testing::Test {
 protected:
  // Options runs before the host exists, so the files are already on disk when the host starts. It
  // can use folder here only because folder is declared, and so constructed, before game.
  ConfigAndDictionaryLoad() : game(Options(folder)) {}

  static Testing::GameTestHost::Options Options(const ::Testing::ScratchFolder& folder) {
    // A data line starts with a tab, so its cell 0 is empty, cell 1 is the name, cell 2 the note
    // and cell 3 the value. "\tScene.Menu\t\t1" therefore gives Scene.Menu an empty note and the
    // value 1.
    folder.Write("GameMain/Configs/DefaultConfig.txt",
                 "#\tName\tNote\tValue\n\tScene.Menu\t\t1\n\tFlag\t\tTrue\n");
    // The first line is well formed and the second splits into only three cells: empty, "three"
    // and "cells". Having a good line before the bad one lets a test see whether its value is kept
    // after the failure.
    folder.Write("GameMain/Configs/Broken.txt", "\tScene.Menu\t\t1\n\tthree\tcells\n");
    // Only the ChineseSimplified folder is written. The Korean test depends on there being no
    // other language folder.
    folder.Write("GameMain/Localization/ChineseSimplified/Dictionaries/Default.xml", Dictionary);
    Testing::GameTestHost::Options options;
    options.assetRoot = folder.Path();
    return options;
  }

  ::Testing::ScratchFolder folder{"zavrin-config"};
  // Must stay below folder, which its constructor argument reads and which has to outlive the host
  // that uses its files.
  Testing::GameTestHost game;
  Framework::TestLogSink log;
  // Only the address matters: it is passed as user data and must come back unchanged in the
  // outcome.
  int marker = 0;
};

// An empty name is stopped with a warning before a load begins, so neither a success nor a failure
// event follows.
TEST_F(ConfigAndDictionaryLoad, EmptyNamesAreRefusedWithAWarningAndLoadNothing) {
  ConfigOutcomes configs(GameEntry::Event());
  DictionaryOutcomes dictionaries(GameEntry::Event());
  ConfigExtension::LoadConfig(GameEntry::Config(), "", &marker);
  EXPECT_TRUE(log.Contains(Framework::LogLevel::Warning, "Config name is invalid."));
  LocalizationExtension::LoadDictionary(GameEntry::Localization(), "", &marker);
  EXPECT_TRUE(log.Contains(Framework::LogLevel::Warning, "Dictionary name is invalid."));
  // Outcomes arrive as events while the host steps. Without these frames the empty lists below
  // would prove nothing, since a wrongly started load would not have had time to report.
  game.Step(3);
  EXPECT_TRUE(configs.outcomes.empty());
  EXPECT_TRUE(dictionaries.outcomes.empty());
}

TEST_F(ConfigAndDictionaryLoad, AConfigurationIsReadFromItsFileWithEachValueInEveryForm) {
  // Created before the load is requested, so that it is already recording when the outcome event
  // is raised.
  ConfigOutcomes configs(GameEntry::Event());
  ConfigExtension::LoadConfig(GameEntry::Config(), "DefaultConfig", &marker);
  game.Step(3);
  ASSERT_EQ(configs.outcomes.size(), 1u);
  EXPECT_TRUE(configs.outcomes[0].ok) << configs.outcomes[0].errorMessage;
  EXPECT_EQ(configs.outcomes[0].assetName, "Assets/GameMain/Configs/DefaultConfig.txt");
  EXPECT_EQ(configs.outcomes[0].userData, &marker);
  EXPECT_EQ(GameEntry::Config().GetInt("Scene.Menu"), 1);
  // Each form is parsed from the cell's text by itself. "1" is 1 as an integer and 1.0 as a float,
  // but it does not count as true.
  EXPECT_FALSE(GameEntry::Config().GetBool("Scene.Menu"));
  EXPECT_FLOAT_EQ(GameEntry::Config().GetFloat("Scene.Menu"), 1.0f);
  EXPECT_TRUE(GameEntry::Config().GetBool("Flag"));
  // The reverse case: "True" is a valid boolean but no number, and the integer form falls back to
  // 0.
  EXPECT_EQ(GameEntry::Config().GetInt("Flag"), 0);
}

// One malformed line makes the load report failure, and the well-formed line before it leaves no
// value behind.
TEST_F(ConfigAndDictionaryLoad, ALineWithoutFourCellsFailsTheWholeConfiguration) {
  ConfigOutcomes configs(GameEntry::Event());
  ConfigExtension::LoadConfig(GameEntry::Config(), "Broken", &marker);
  game.Step(3);
  ASSERT_EQ(configs.outcomes.size(), 1u);
  EXPECT_FALSE(configs.outcomes[0].ok);
  // rfind with position 0 can match only at the start of the text, so this is a "starts with"
  // check. The rest of the message is left open.
  EXPECT_EQ(configs.outcomes[0].errorMessage.rfind("Can not parse config '", 0), 0u)
      << configs.outcomes[0].errorMessage;
  // Scene.Menu stands on the valid first line of the file. Its absence shows that a failed load
  // does not leave half a configuration in place.
  EXPECT_FALSE(GameEntry::Config().HasConfig("Scene.Menu"));
}

TEST_F(ConfigAndDictionaryLoad, ADictionaryIsReadFromTheCurrentLanguagesFolderAndGivesOnlyItsStrings) {
  DictionaryOutcomes dictionaries(GameEntry::Event());
  // The language has to be set before the load, because it selects both the folder in the asset
  // path and the section of the file that is read.
  GameEntry::Localization().SetLanguage(Framework::Language::ChineseSimplified);
  LocalizationExtension::LoadDictionary(GameEntry::Localization(), "Default", &marker);
  game.Step(3);
  ASSERT_EQ(dictionaries.outcomes.size(), 1u);
  EXPECT_TRUE(dictionaries.outcomes[0].ok) << dictionaries.outcomes[0].errorMessage;
  EXPECT_EQ(dictionaries.outcomes[0].assetName,
            "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.xml");
  EXPECT_EQ(dictionaries.outcomes[0].userData, &marker);
  EXPECT_EQ(GameEntry::Localization().GetRawString("Menu.Start"), "开始");
  // The file holds two strings, one per language, and just one of them may end up in the
  // dictionary.
  EXPECT_EQ(GameEntry::Localization().Count(), 1u);
}

// A missing language folder ends in a failure event that carries the path tried. There is no
// fallback to the ChineseSimplified file that does exist.
TEST_F(ConfigAndDictionaryLoad, ADictionaryOfALanguageWithoutAFolderFailsToLoad) {
  DictionaryOutcomes dictionaries(GameEntry::Event());
  GameEntry::Localization().SetLanguage(Framework::Language::Korean);
  LocalizationExtension::LoadDictionary(GameEntry::Localization(), "Default", &marker);
  game.Step(3);
  ASSERT_EQ(dictionaries.outcomes.size(), 1u);
  EXPECT_FALSE(dictionaries.outcomes[0].ok);
  EXPECT_EQ(dictionaries.outcomes[0].assetName,
            "Assets/GameMain/Localization/Korean/Dictionaries/Default.xml");
  EXPECT_FALSE(GameEntry::Localization().HasRawString("Menu.Start"));
}

}  // namespace
}  // namespace Zavrin
