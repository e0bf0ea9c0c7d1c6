// The creature's growth: experience and stamina requests, level-ups and what they store, the
// clocks of stamina and experience, and exhaustion.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "PlayerTestWorld.h"
#include "framework/setting/SettingManager.h"
#include "game/DataTable/DRPlayer.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/Entity/PlayerData.h"
#include "game/Entity/PlayerLevelRules.h"
#include "game/Event/AddExpEventArgs.h"

namespace Zavrin {
namespace {

using World = Testing::PlayerTestWorld;

class PlayerProgression : public ::testing::Test {
 protected:
  Framework::SettingManager& Settings() { return GameEntry::Setting(); }
  // Tooltips of all kinds share one log, so only exact matches of the congratulation are counted.
  int CongratulationCount() const {
    int n = 0;
    for (const std::string& tip : world.log.tooltips) n += tip == "恭喜您可以娶老啦~" ? 1 : 0;
    return n;
  }
  World world;
};

// The request is worth 350 at 100 per level: three levels are paid from 9 to 12 and 50 remain.
// Three level-ups still lead to a single experience announcement, made with the final values.
TEST_F(PlayerProgression, OneLargeRequestClimbsSeveralLevelsAndCarriesTheSurplus) {
  Player& player = world.Show(9);
  // Nearly empty values make the refill visible: after the climb both must stand at the maximum of
  // level 12.
  world.data->SetHP(3);
  world.data->SetSp(1);
  world.Request<PlayerExpChangeEventArgs>(3 * World::ExpPerLevel + 50);
  world.game.Step(2);

  EXPECT_EQ(world.data->Level(), 12);
  EXPECT_EQ(world.data->Exp(), 50);
  EXPECT_EQ(world.data->HP(), World::HpOf(12));
  EXPECT_EQ(world.data->Sp(), World::SpPerLevel);
  EXPECT_EQ(world.log.levelUps, 3);
  EXPECT_EQ(CongratulationCount(), 3);  // 10, 11 and 12
  EXPECT_TRUE(world.sink.Contains(Framework::LogLevel::Info, "升级"));
  EXPECT_EQ(Settings().GetInt("Setting.PlayerLevel"), 12);
  EXPECT_EQ(Settings().GetInt("Setting.MaxWifeCount"), 1);
  EXPECT_EQ(Settings().GetInt("Setting.PlayerExp"), 50);
  EXPECT_EQ(world.log.expAnnouncements, 1);
  EXPECT_EQ(world.log.lastExp.current, 50);
  EXPECT_EQ(world.log.lastExp.max, World::ExpPerLevel);
  EXPECT_FLOAT_EQ(world.log.lastExp.percent, 0.5f);
  EXPECT_TRUE(player.IsAvailable());
}

// The clock and the requests follow different rules. The clock adds experience without checking
// for a level-up, so the ratio may exceed 1 until a request arrives.
TEST_F(PlayerProgression, TheClockFillsTheBarButOnlyTheNextRequestLevelsUp) {
  world.Show(9);
  world.data->SetExp(World::ExpPerLevel - 1);
  world.Run(3.1f);  // the clock grants once after more than 3 s

  EXPECT_EQ(world.data->Level(), 9);
  EXPECT_EQ(world.data->Exp(), World::ExpPerLevel - 1 + World::AutoAddExp);
  EXPECT_GT(world.data->ExpRatio(), 1.0f);
  EXPECT_FALSE(Settings().HasSetting("Setting.PlayerExp"));  // the clock stores nothing

  // 99 plus the clock's grant plus 1 pays the 100 of the level, which leaves exactly `AutoAddExp`.
  world.Request<PlayerExpChangeEventArgs>(1);
  world.game.Step(2);
  EXPECT_EQ(world.data->Level(), 10);
  EXPECT_EQ(world.data->Exp(), World::AutoAddExp);
  EXPECT_EQ(Settings().GetInt("Setting.MaxWifeCount"), 1);
}

// The allowance is one per ten full levels: 9 to 10 gives 1, 19 to 20 gives 2, and 98 to 99 still
// gives 9.
TEST_F(PlayerProgression, EachLevelUpStoresTheLevelAndTheWifeAllowance) {
  struct Case {
    int from;
    int allowance;  // after one level up
  };
  for (const Case c :
       {Case{1, 0}, Case{8, 0}, Case{9, 1}, Case{18, 1}, Case{19, 2}, Case{29, 3}, Case{98, 9}}) {
    SCOPED_TRACE("from level " + std::to_string(c.from));
    Player& player = world.Show(c.from);
    // 7 is not the expected result of any case, so even an allowance of 0 proves that the level-up
    // wrote the setting.
    Settings().SetInt("Setting.MaxWifeCount", 7);
    player.LevelUp();
    EXPECT_EQ(world.data->Level(), c.from + 1);
    EXPECT_EQ(Settings().GetInt("Setting.MaxWifeCount"), c.allowance);
    EXPECT_EQ(Settings().GetInt("Setting.PlayerLevel"), c.from + 1);
    EXPECT_EQ(PlayerLevelRules::WifeAllowance(c.from + 1), c.allowance);
    player.HideEntitySafe();
    world.game.Step();
  }
}

// At the top neither a direct `LevelUp()` nor a request worth five levels has an effect on the
// level. The 500 points are kept whole, as none are spent on a climb.
TEST_F(PlayerProgression, LevelNinetyNineIsTheTopAndExperienceSimplyGathersThere) {
  Player& player = world.Show(99);
  player.LevelUp();
  EXPECT_EQ(world.data->Level(), 99);
  world.Request<PlayerExpChangeEventArgs>(5 * World::ExpPerLevel);
  world.game.Step(2);
  EXPECT_EQ(world.data->Level(), 99);
  EXPECT_EQ(world.data->Exp(), 5 * World::ExpPerLevel);
  EXPECT_EQ(world.log.levelUps, 0);
}

// Stamina is not clamped: 100 + 5 is stored and announced as 105, with a ratio of 1.05. Displays
// that use the ratio must cope with values above 1.
TEST_F(PlayerProgression, EatingAtFullStaminaGoesOverTheMaximum) {
  world.Show(1);
  world.Request<PlayerSpChangeEventArgs>(5);
  world.game.Step(2);
  EXPECT_EQ(world.data->Sp(), World::SpPerLevel + 5);
  EXPECT_FLOAT_EQ(world.data->SpRatio(), 1.05f);
  EXPECT_EQ(Settings().GetInt("Setting.PlayerSp"), World::SpPerLevel + 5);
  EXPECT_EQ(world.log.spAnnouncements, 1);
  EXPECT_EQ(world.log.lastSp.current, World::SpPerLevel + 5);
  EXPECT_FLOAT_EQ(world.log.lastSp.percent, 1.05f);
}

TEST_F(PlayerProgression, RequestsWithoutAValueChangeNothingAndAnnounceNothing) {
  world.Show(1);
  world.Request<PlayerExpChangeEventArgs>(0);
  world.Request<PlayerSpChangeEventArgs>(0);
  world.game.Step(2);
  EXPECT_EQ(world.data->Exp(), 0);
  EXPECT_EQ(world.data->Sp(), World::SpPerLevel);
  EXPECT_EQ(world.log.expAnnouncements, 0);
  EXPECT_EQ(world.log.spAnnouncements, 0);
  // The settings must not even exist, which shows that a request of zero returns before saving
  // rather than writing the old value again.
  EXPECT_FALSE(Settings().HasSetting("Setting.PlayerExp"));
  EXPECT_FALSE(Settings().HasSetting("Setting.PlayerSp"));
}

TEST_F(PlayerProgression, AWatchedVideoGrantsTheRowsBonusAndLevelsUpWhenTheBarFills) {
  world.Show(3);
  world.data->SetExp(World::ExpPerLevel - 10);
  // The event carries no amount, so the bonus comes from the creature's table row. Starting at 90,
  // it pays the missing 10 and leaves `PayAddExp` - 10 on the next level.
  GameEntry::Event().Fire(nullptr, GameEntry::Event().Acquire<AddExpEventArgs>());
  world.game.Step(2);
  EXPECT_EQ(world.data->Level(), 4);
  EXPECT_EQ(world.data->Exp(), World::PayAddExp - 10);
  EXPECT_EQ(Settings().GetInt("Setting.PlayerExp"), World::PayAddExp - 10);
}

TEST_F(PlayerProgression, StaminaDrainsTwoEveryTenSecondsAndExhaustionEndsTheGameEveryFrame) {
  world.Show(1);
  world.data->SetSp(4);
  // Slightly more than ten seconds, so that exactly one drain of 2 falls into the run: 4 becomes
  // 2. The second run takes it to 0.
  world.Run(10.05f);
  EXPECT_EQ(world.data->Sp(), 2);
  EXPECT_EQ(world.log.gameOvers, 0);
  EXPECT_EQ(world.log.lastSp.current, 2);

  world.Run(10.0f);
  EXPECT_EQ(world.data->Sp(), 0);
  EXPECT_GE(world.log.gameOvers, 1);
  // Exhaustion may already have fired on several frames of the run, so the later count is compared
  // with this base instead of a fixed number.
  const int before = world.log.gameOvers;
  world.game.Step(5);
  EXPECT_EQ(world.log.gameOvers, before + 5);  // the creature stays until the game flow hides it
  EXPECT_FALSE(GameEntry::Setting().HasSetting("Setting.PlayerSp"));
}

// The comparison is strict, so 2 of 2 is refused and 2 of 3 is allowed. Both numbers are read from
// the settings on each call, which is why no step is needed after changing them.
TEST_F(PlayerProgression, WivesAreAllowedWhileTheCountIsBelowTheAllowance) {
  Player& player = world.Show(1);
  struct Case {
    int count;
    int allowance;
    bool allowed;
  };
  for (const Case c : {Case{0, 0, false}, Case{0, 1, true}, Case{2, 2, false}, Case{2, 3, true}}) {
    Settings().SetInt("Setting.WifeCount", c.count);
    Settings().SetInt("Setting.MaxWifeCount", c.allowance);
    EXPECT_EQ(player.IsAllowNewWife(), c.allowed) << c.count << " of " << c.allowance;
  }
}

// A level the tables can not play is never reached, so the save always holds a playable level.
TEST(PlayerProgressionBrokenData, ALevelWithoutARowStopsTheClimbBelowIt) {
  // In this world the table has no row for level 6, while the levels around it are present.
  World world(6);
  world.Show(4);
  // Enough for ten levels, so only the missing row can stop the climb from 4 at level 5.
  world.Request<PlayerExpChangeEventArgs>(10 * World::ExpPerLevel);
  world.game.Step(2);
  EXPECT_EQ(world.data->Level(), 5);
  EXPECT_TRUE(
      world.sink.ContainsText("The player can not rise to level 6: it has no row in the PlayerInfo table."));
  EXPECT_EQ(GameEntry::Setting().GetInt("Setting.PlayerLevel"), 5);
  EXPECT_GT(world.data->HP(), 0);
  EXPECT_GT(world.data->Sp(), 0);
  // A level without a row falls back to the one below, and levels outside the range are brought to
  // its ends: 0 gives 1 and 100 gives 99. The gap at 6 does not make the levels above it
  // unplayable.
  EXPECT_EQ(PlayerLevelRules::PlayableLevel(6), 5);
  EXPECT_EQ(PlayerLevelRules::PlayableLevel(0), 1);
  EXPECT_EQ(PlayerLevelRules::PlayableLevel(100), 99);
}

// Whatever level a caller hands in, its row id is worked out without overflowing: the level at
// the top of int has no row, like any other level the table lacks.
TEST(PlayerProgressionBrokenData, ALevelAtTheTopOfIntHasNoRowAndDoesNotOverflow) {
  World world;
  const DRPlayer* row = DataTableUtility::GetData<DRPlayer>(1);
  ASSERT_NE(row, nullptr);
  // The row id is the level plus 10000, here 2147493647, which does not fit in a 32-bit int and
  // needs a wider type. The valid row passed in does not stand in for the missing one, so the hit
  // points end up as 0.
  const PlayerData data(-1, *row, std::numeric_limits<int>::max(), Engine::Vec3(0.0f));
  EXPECT_TRUE(
      world.sink.ContainsText("The player level 2147483647 has no row 2147493647 in the PlayerInfo table."));
  EXPECT_EQ(data.HP(), 0);
}

}  // namespace
}  // namespace Zavrin
