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

// The same key in two languages, English first: a loader that simply took the first entry would
// return "Start" where the test expects the Chinese text.
constexpr std::string_view Dictionary = R"(<Dictionaries>
  <Dictionary Language="English"><String Key="Menu.Start" Value="Start" /></Dictionary>
  <Dictionary Language="ChineseSimplified"><String Key="Menu.Start" Value="开始" /></Dictionary>
</Dictionaries>)";

// Members are built in the order declared and destroyed in reverse, so folder has to stay above
// game: the constructor hands it to Options to be filled before the host exists, and it outlives
// the host that reads from it.
class ConfigAndDictionaryLoad : public ::testing::Test {
 protected:
  ConfigAndDictionaryLoad() : game(Options(folder)) {}

  // Static because it runs while game is still being constructed; the folder is all it needs. The
  // paths written here lack the leading "Assets/" of the asset names, because the asset root takes
  // the place of that part.
  static Testing::GameTestHost::Options Options(const ::Testing::ScratchFolder& folder) {
    // Tabs separate the cells, so the leading tab makes an empty first cell. The Scene.Menu row
    // thus has its four: empty, name, empty note, value.
    folder.Write("GameMain/Configs/DefaultConfig.txt",
                 "#\tName\tNote\tValue\n\tScene.Menu\t\t1\n\tFlag\t\tTrue\n");
    // The first row is good and the second has only three cells, so a loader that kept rows as it
    // went would leave Scene.Menu behind.
    folder.Write("GameMain/Configs/Broken.txt", "\tScene.Menu\t\t1\n\tthree\tcells\n");
    folder.Write("GameMain/Localization/ChineseSimplified/Dictionaries/Default.xml", Dictionary);
    Testing::GameTestHost::Options options;
    options.assetRoot = folder.Path();
    return options;
  }

  ::Testing::ScratchFolder folder{"zavrin-config"};
  Testing::GameTestHost game;
  Framework::TestLogSink log;
  // Its address serves as the user data of a load. The value is irrelevant; the tests compare the
  // pointer that comes back.
  int marker = 0;
};

TEST_F(ConfigAndDictionaryLoad, EmptyNamesAreRefusedWithAWarningAndLoadNothing) {
  ConfigOutcomes configs(GameEntry::Event());
  DictionaryOutcomes dictionaries(GameEntry::Event());
  ConfigExtension::LoadConfig(GameEntry::Config(), "", &marker);
  EXPECT_TRUE(log.Contains(Framework::LogLevel::Warning, "Config name is invalid."));
  LocalizationExtension::LoadDictionary(GameEntry::Localization(), "", &marker);
  EXPECT_TRUE(log.Contains(Framework::LogLevel::Warning, "Dictionary name is invalid."));
  // The steps give a load that was started by mistake time to report; without them the empty
  // outcome lists would prove little.
  game.Step(3);
  EXPECT_TRUE(configs.outcomes.empty());
  EXPECT_TRUE(dictionaries.outcomes.empty());
}

TEST_F(ConfigAndDictionaryLoad, AConfigurationIsReadFromItsFileWithEachValueInEveryForm) {
  ConfigExtension::LoadConfig(GameEntry::Config(), "DefaultConfig", &marker);
  game.Step(3);
  // Each getter reads the stored text in its own way: "1" is the number 1 but not a true, and
  // "True" is a true but gives the integer 0.
  EXPECT_EQ(GameEntry::Config().GetInt("Scene.Menu"), 1);
  EXPECT_FALSE(GameEntry::Config().GetBool("Scene.Menu"));
  EXPECT_FLOAT_EQ(GameEntry::Config().GetFloat("Scene.Menu"), 1.0f);
  EXPECT_TRUE(GameEntry::Config().GetBool("Flag"));
  EXPECT_EQ(GameEntry::Config().GetInt("Flag"), 0);
}

struct ConfigCase {
  const char* name;
  bool ok;
  const char* assetName;
  const char* messageStart;  // of the error message
};

class ConfigLoad : public ConfigAndDictionaryLoad, public ::testing::WithParamInterface<ConfigCase> {};

// A configuration loads whole or not at all: a line without four cells fails every line.
TEST_P(ConfigLoad, TellsItsOutcomeOnceAndKeepsOnlyAWholeFile) {
  const ConfigCase& c = GetParam();
  // The recorder has to exist before the load starts, or an outcome could be missed.
  ConfigOutcomes configs(GameEntry::Event());
  ConfigExtension::LoadConfig(GameEntry::Config(), c.name, &marker);
  game.Step(3);
  ASSERT_EQ(configs.outcomes.size(), 1u);
  const auto& outcome = configs.outcomes[0];
  EXPECT_EQ(outcome.ok, c.ok) << outcome.errorMessage;
  EXPECT_EQ(outcome.assetName, c.assetName);
  EXPECT_EQ(outcome.userData, &marker);
  // Searching backwards from position 0 can only match at the start, so this tests a prefix. The
  // empty prefix of the good case matches any message.
  EXPECT_EQ(outcome.errorMessage.rfind(c.messageStart, 0), 0u) << outcome.errorMessage;
  EXPECT_EQ(GameEntry::Config().HasConfig("Scene.Menu"), c.ok);
}

INSTANTIATE_TEST_SUITE_P(Files, ConfigLoad,
                         ::testing::Values(ConfigCase{"DefaultConfig", true,
                                                      "Assets/GameMain/Configs/DefaultConfig.txt", ""},
                                           ConfigCase{"Broken", false, "Assets/GameMain/Configs/Broken.txt",
                                                      "Can not parse config '"}));

struct DictionaryCase {
  Framework::Language language;
  bool ok;
  const char* assetName;
};

class DictionaryLoad : public ConfigAndDictionaryLoad,
                       public ::testing::WithParamInterface<DictionaryCase> {};

// A dictionary is read from the current language's folder and gives only that language's strings;
// a language without a folder has none.
TEST_P(DictionaryLoad, IsReadFromTheCurrentLanguagesFolder) {
  const DictionaryCase& c = GetParam();
  DictionaryOutcomes dictionaries(GameEntry::Event());
  GameEntry::Localization().RemoveAllRawStrings();  // only what this load adds
  // Must come before the load: LoadDictionary gets only the name "Default", and the folder depends
  // on the current language.
  GameEntry::Localization().SetLanguage(c.language);
  LocalizationExtension::LoadDictionary(GameEntry::Localization(), "Default", &marker);
  game.Step(3);
  ASSERT_EQ(dictionaries.outcomes.size(), 1u);
  const auto& outcome = dictionaries.outcomes[0];
  EXPECT_EQ(outcome.ok, c.ok) << outcome.errorMessage;
  EXPECT_EQ(outcome.assetName, c.assetName);
  EXPECT_EQ(outcome.userData, &marker);
  // Only ChineseSimplified has a file in the scratch folder, so the Korean load fails and leaves
  // the emptied store at 0 strings. For Chinese, the count of 1 and the text below show that the
  // English entry of the same file was passed over.
  EXPECT_EQ(GameEntry::Localization().HasRawString("Menu.Start"), c.ok);
  EXPECT_EQ(GameEntry::Localization().Count(), c.ok ? 1u : 0u);
  if (c.ok) {
    EXPECT_EQ(GameEntry::Localization().GetRawString("Menu.Start"), "开始");
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, DictionaryLoad,
                         ::testing::Values(
                             DictionaryCase{
                                 Framework::Language::ChineseSimplified, true,
                                 "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.xml"},
                             DictionaryCase{Framework::Language::Korean, false,
                                            "Assets/GameMain/Localization/Korean/Dictionaries/Default.xml"}));

}  // namespace
}  // namespace Zavrin
