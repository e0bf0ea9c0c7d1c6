// The tables and configuration the game ships, loaded by name through the real managers as the
// preload loads them: each must parse, and each row the code asks for must be there, so a
// broken or incomplete data file fails here rather than in play.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/resource/ScratchAssets.h"
#include "game/Base/ConfigExtension.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DRBoss.h"
#include "game/DataTable/DRBossSkill.h"
#include "game/DataTable/DREffect.h"
#include "game/DataTable/DREntity.h"
#include "game/DataTable/DRLevel.h"
#include "game/DataTable/DRMonster.h"
#include "game/DataTable/DRMusic.h"
#include "game/DataTable/DRPlayer.h"
#include "game/DataTable/DRPlayerInfo.h"
#include "game/DataTable/DRScene.h"
#include "game/DataTable/DRSound.h"
#include "game/DataTable/DRUIForm.h"
#include "game/DataTable/DRUISound.h"
#include "game/DataTable/DataTableExtension.h"
#include "game/DataTable/DataTableRegistration.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

using TableOutcomes = Framework::Testing::LoadOutcomeRecorder<Framework::LoadDataTableSuccessEventArgs,
                                                              Framework::LoadDataTableFailureEventArgs>;
using ConfigOutcomes = Framework::Testing::LoadOutcomeRecorder<Framework::LoadConfigSuccessEventArgs,
                                                               Framework::LoadConfigFailureEventArgs>;

// One host for the whole suite: the shipped files are read once.
class ShippedData : public ::testing::Test {
 protected:
  // The order matters: the host must exist before GameEntry is used, and both recorders must exist
  // before the first load is requested. The recorders end with this method, so their results are
  // copied for the tests.
  static void SetUpTestSuite() {
    game = new Testing::GameTestHost();
    TableOutcomes tables(GameEntry::Event());
    ConfigOutcomes configs(GameEntry::Event());
    // The host's own pointer goes along as user data, which the first test expects back in every
    // outcome.
    ConfigExtension::LoadConfig(GameEntry::Config(), "DefaultConfig", game);
    for (std::string_view name : GameDataTableNames)
      DataTableExtension::LoadDataTable(GameEntry::DataTable(), name, game);
    // Fourteen outcomes are due: thirteen tables and one configuration. The loop stops as soon as
    // they are in. The limit of 60 frames means that a load which never reports ends as a short
    // list and a failed count, not as an endless wait.
    for (int frame = 0; frame < 60 && tables.outcomes.size() + configs.outcomes.size() < 14; ++frame)
      game->Step();
    // Table outcomes come first and the configuration's last; failures are kept as well, so that
    // the first test can print their messages.
    outcomes = new std::vector<Framework::Testing::LoadOutcome>(tables.outcomes);
    outcomes->insert(outcomes->end(), configs.outcomes.begin(), configs.outcomes.end());
  }
  static void TearDownTestSuite() {
    delete outcomes;
    delete game;
  }

  // Static because it is filled once per suite, before a test object exists. The tests share this
  // host and its tables, so a test here should read them and leave them unchanged for the next
  // one.
  static Testing::GameTestHost* game;
  static std::vector<Framework::Testing::LoadOutcome>* outcomes;
};

// A static data member that is not inline needs this definition outside the class, or the program
// does not link.
Testing::GameTestHost* ShippedData::game = nullptr;
std::vector<Framework::Testing::LoadOutcome>* ShippedData::outcomes = nullptr;

// T can't be deduced from the arguments and has to be named in the call. The check does not stop
// at a missing row, so one run reports all the missing ids.
template <class T>
void ExpectRows(std::initializer_list<int> ids, const char* table) {
  for (int id : ids) EXPECT_NE(DataTableUtility::GetData<T>(id), nullptr) << table << " row " << id;
}

TEST_F(ShippedData, EveryTableAndTheConfigurationLoad) {
  // Checked first, because the loop below would pass without complaint on a list that is too
  // short.
  ASSERT_EQ(outcomes->size(), 14u);
  for (const auto& outcome : *outcomes) {
    EXPECT_TRUE(outcome.ok) << outcome.assetName << ": " << outcome.errorMessage;
    EXPECT_EQ(outcome.userData, game);
  }
  // One less than the outcomes, since the configuration is not a table.
  EXPECT_EQ(GameEntry::DataTable().Count(), 13u);
}

TEST_F(ShippedData, TheConfigurationNamesTheMenuAndPlayScenes) {
  EXPECT_EQ(GameEntry::Config().GetInt("Scene.Menu"), 1);
  EXPECT_EQ(GameEntry::Config().GetInt("Scene.Main"), 3);
  for (const char* key : {"Scene.Menu", "Scene.Main"}) {
    const DRScene* scene = DataTableUtility::GetData<DRScene>(GameEntry::Config().GetInt(key, 0));
    ASSERT_NE(scene, nullptr) << key;
    // An id of 0 means that the scene has no music, as in the Load scene, so there is no row to
    // look for.
    if (scene->BackgroundMusicId() > 0) {
      EXPECT_NE(DataTableUtility::GetData<DRMusic>(scene->BackgroundMusicId()), nullptr);
    }
  }
}

TEST_F(ShippedData, ScenesAndMusicAreTheOnesTheFormsAndProceduresUse) {
  struct SceneRow {
    int id;
    const char* asset;
    int music;
  };
  for (const SceneRow& expected : {SceneRow{1, "Menu", 1}, SceneRow{2, "Load", 0}, SceneRow{3, "Main", 2}}) {
    const DRScene* scene = DataTableUtility::GetData<DRScene>(expected.id);
    ASSERT_NE(scene, nullptr) << expected.id;
    EXPECT_EQ(scene->AssetName(), expected.asset);
    EXPECT_EQ(scene->BackgroundMusicId(), expected.music);
  }
  // These stop the test on a missing row before the lines below dereference it.
  ASSERT_NE(DataTableUtility::GetData<DRMusic>(1), nullptr);
  ASSERT_NE(DataTableUtility::GetData<DRMusic>(2), nullptr);
  EXPECT_EQ(DataTableUtility::GetData<DRMusic>(1)->AssetName(), "MenuBgm");
  EXPECT_EQ(DataTableUtility::GetData<DRMusic>(2)->AssetName(), "MainBgm");
}

TEST_F(ShippedData, UIFormsAreTheSevenFormsInTheirGroups) {
  struct FormRow {
    int id;
    const char* asset;
    const char* group;
    bool pauseCovered;
  };
  const FormRow forms[] = {
      {1, "MenuForm", "Default", true},    {2, "LevelForm", "Default", true}, {3, "LoadForm", "Load", false},
      {4, "GameForm", "Default", false},   {5, "ResultForm", "Popup", false}, {6, "TipsForm", "Tips", false},
      {7, "TipsSmallForm", "Tips", false},
  };
  const auto* table = GameEntry::DataTable().GetDataTable<DRUIForm>();
  ASSERT_NE(table, nullptr);
  // Ids are unique within a table, so an equal count together with the lookups below means exactly
  // these forms: an added form fails the test as well as a missing one.
  EXPECT_EQ(table->Count(), std::size(forms));
  for (const FormRow& expected : forms) {
    const DRUIForm* form = DataTableUtility::GetData<DRUIForm>(expected.id);
    ASSERT_NE(form, nullptr) << expected.id;
    EXPECT_EQ(form->AssetName(), expected.asset);
    EXPECT_EQ(form->UIGroupName(), expected.group);
    EXPECT_FALSE(form->AllowMultiInstance()) << expected.asset;
    EXPECT_EQ(form->PauseCoveredUIForm(), expected.pauseCovered) << expected.asset;
  }
}

TEST_F(ShippedData, EverySoundTheCodePlaysIsThere) {
  // The ids are those that must be present; the table may hold more, and the loop below checks
  // those rows too.
  ExpectRows<DRSound>({1, 2, 3, 4, 5, 12, 17, 18}, "Sound");
  ExpectRows<DRUISound>({1, 3, 4}, "UISound");
  for (const DRSound& sound : GameEntry::DataTable().GetDataTable<DRSound>()->GetAllDataRows()) {
    EXPECT_FALSE(sound.AssetName().empty()) << sound.Id();
    // The accepted range excludes 0 and includes 1: a sound with volume 0 would play without being
    // heard.
    EXPECT_GT(sound.Volume(), 0.0f) << sound.Id();
    EXPECT_LE(sound.Volume(), 1.0f) << sound.Id();
  }
}

TEST_F(ShippedData, EveryEntityTheGameShowsHasAnAsset) {
  ExpectRows<DREntity>({4, 24, 1101}, "Entity");
  // The same id range from which the collection item tests show their fifteen items.
  for (int id = 13001; id <= 13015; ++id) EXPECT_NE(DataTableUtility::GetData<DREntity>(id), nullptr) << id;
  for (int id = 14001; id <= 14006; ++id) EXPECT_NE(DataTableUtility::GetData<DREntity>(id), nullptr) << id;

  const DRPlayer* player = DataTableUtility::GetData<DRPlayer>(1);
  ASSERT_NE(player, nullptr);
  // The type id of a player or monster row is the id of a row in the entity table. Each file can
  // parse on its own with this link broken, so it has to be checked across the tables.
  EXPECT_NE(DataTableUtility::GetData<DREntity>(player->TypeId()), nullptr);
  EXPECT_EQ(player->Camp(), CampType::Player);

  for (int id : {10003, 10004, 10005}) {
    const DRMonster* monster = DataTableUtility::GetData<DRMonster>(id);
    ASSERT_NE(monster, nullptr) << id;
    EXPECT_NE(DataTableUtility::GetData<DREntity>(monster->TypeId()), nullptr) << id;
    EXPECT_EQ(monster->Camp(), CampType::Enemy) << id;
    EXPECT_GT(monster->MoveSpeed(), 0.0f) << id;  // a move lasts distance / speed
  }
  // Id 24 is also one of the entity rows required above, so it needs a row in both tables.
  ASSERT_NE(DataTableUtility::GetData<DREffect>(24), nullptr);
  EXPECT_GT(DataTableUtility::GetData<DREffect>(24)->SurvivalTime(), 0.0f);

  for (const DREntity& entity : GameEntry::DataTable().GetDataTable<DREntity>()->GetAllDataRows()) {
    EXPECT_FALSE(entity.AssetName().empty()) << entity.Id();
  }
}

TEST_F(ShippedData, EveryLevelFrom1To99HasItsStatsAndTheFirstHas500HitPoints) {
  const auto* table = GameEntry::DataTable().GetDataTable<DRPlayerInfo>();
  ASSERT_NE(table, nullptr);
  // The count and the two end ids leave no room for a gap: 99 different ids from 10001 to 10099
  // must be all of them.
  EXPECT_EQ(table->Count(), 99u);
  EXPECT_EQ(table->MinIdDataRow()->Id(), 10001);
  EXPECT_EQ(table->MaxIdDataRow()->Id(), 10099);
  for (int level = 1; level <= 99; ++level) {
    // A level's row id is 10000 plus the level, so level 1 is row 10001 and level 99 is row 10099.
    const DRPlayerInfo* info = DataTableUtility::GetData<DRPlayerInfo>(10000 + level);
    ASSERT_NE(info, nullptr) << level;
    // A zero maximum would divide the HUD's ratios by zero; a zero threshold would level up forever.
    EXPECT_GT(info->Hp(), 0) << level;
    EXPECT_GT(info->Sp(), 0) << level;
    EXPECT_GT(info->Exp(), 0) << level;
    // The two additions may be 0, unlike the values above, which must be positive.
    EXPECT_GE(info->AutoAddExp(), 0) << level;
    EXPECT_GE(info->PayAddExp(), 0) << level;
  }
  EXPECT_EQ(DataTableUtility::GetData<DRPlayerInfo>(10001)->Hp(), 500);
}

// The stamina drains 2 every 10 seconds: a level-1 creature that eats nothing starves in a few
// minutes, and a higher level never starves sooner.
TEST_F(ShippedData, ALevelOneCreatureThatEatsNothingStarvesInAFewMinutes) {
  // Losing 2 points in 10 seconds is 5 seconds per point. The limits of 120 and 300 seconds
  // therefore mean that level 1 must have from 24 to 60 points.
  const auto seconds = [](int level) {
    return DataTableUtility::GetData<DRPlayerInfo>(10000 + level)->Sp() * 5.0f;
  };
  EXPECT_GE(seconds(1), 120.0f);
  EXPECT_LE(seconds(1), 300.0f);
  // Comparing each level with the one before is enough to show that the time never falls; equal
  // neighbours are allowed.
  for (int level = 2; level <= 99; ++level) EXPECT_GE(seconds(level), seconds(level - 1)) << level;
}

TEST_F(ShippedData, LevelsBossesAndSkillsParse) {
  ExpectRows<DRLevel>({9001, 9002, 9003, 9004, 9005, 9006}, "Level");
  // An empty table would load without an error and let the loop below pass with nothing checked.
  EXPECT_GT(GameEntry::DataTable().GetDataTable<DRBoss>()->Count(), 0u);
  EXPECT_GT(GameEntry::DataTable().GetDataTable<DRBossSkill>()->Count(), 0u);
  for (const DRBossSkill& skill : GameEntry::DataTable().GetDataTable<DRBossSkill>()->GetAllDataRows()) {
    // A row can parse with an enumeration number that means None, so a successful load alone does
    // not show that a skill has a kind.
    EXPECT_NE(skill.BossSkillType(), BossSkillType::None) << skill.Id();
  }
}

}  // namespace
}  // namespace Zavrin
