// Each row type puts every cell into the field of its name: lines whose cells all differ, so a
// field read from a neighbour's cell shows.

#include <gtest/gtest.h>

#include <string_view>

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

namespace Zavrin {
namespace {

// Parses one table line into a fresh row of type T. The line starts with a tab, so cell 0 is
// empty, cell 1 is the id and the row's own data follows.
template <class T>
T Parsed(std::string_view line) {
  T row;
  // A failed parse marks the test as failed and prints the row's own reason. EXPECT is used
  // because ASSERT cannot stand in a function that returns a value.
  EXPECT_TRUE(row.ParseDataRow(line, nullptr)) << row.ParseError();
  return row;
}

// Cell 2 is a note that these rows do not expose, so the first data cell is cell 3. That cell is
// the asset name for entities, music and scenes, but the survival time for effects.
TEST(DataRowFields, AssetRowsReadIdAndAssetNameAndSkipTheNote) {
  const auto entity = Parsed<DREntity>("\t1101\t老婆\tWife");
  EXPECT_EQ(entity.Id(), 1101);
  EXPECT_EQ(entity.AssetName(), "Wife");

  const auto music = Parsed<DRMusic>("\t2\tnote\tMainBgm");
  EXPECT_EQ(music.Id(), 2);
  EXPECT_EQ(music.AssetName(), "MainBgm");

  const auto scene = Parsed<DRScene>("\t3\tnote\tMain\t2");
  EXPECT_EQ(scene.Id(), 3);
  EXPECT_EQ(scene.AssetName(), "Main");
  // The music id stands in cell 4, directly after the asset name, and differs from the scene's own
  // id 3 so that the two cannot be confused.
  EXPECT_EQ(scene.BackgroundMusicId(), 2);

  const auto effect = Parsed<DREffect>("\t24\tnote\t0.6");
  EXPECT_EQ(effect.Id(), 24);
  EXPECT_FLOAT_EQ(effect.SurvivalTime(), 0.6f);
}

TEST(DataRowFields, SoundRowsCarryTheirPlaybackSettings) {
  // From cell 3 on: asset name, priority, loop, volume, spatial blend and maximum distance.
  const auto sound = Parsed<DRSound>("\t12\tnote\tMonsterDeath\t20\tfalse\t0.8\t1\t40");
  EXPECT_EQ(sound.Id(), 12);
  EXPECT_EQ(sound.AssetName(), "MonsterDeath");
  EXPECT_EQ(sound.Priority(), 20);
  EXPECT_FALSE(sound.Loop());
  EXPECT_FLOAT_EQ(sound.Volume(), 0.8f);
  EXPECT_FLOAT_EQ(sound.SpatialBlend(), 1.0f);
  EXPECT_FLOAT_EQ(sound.MaxDistance(), 40.0f);
  // Flags are read whatever their case: "TRUE" here, "false" above and "True" in the form rows.
  // The empty note also shows that an empty cell still takes up its place.
  EXPECT_TRUE(Parsed<DRSound>("\t1\t\tA\t0\tTRUE\t1\t0\t0").Loop());

  // UI sounds have no loop cell, so the volume follows the priority directly. The priority may be
  // negative.
  const auto uiSound = Parsed<DRUISound>("\t3\tnote\tAttackButton\t-5\t0.7");
  EXPECT_EQ(uiSound.Id(), 3);
  EXPECT_EQ(uiSound.AssetName(), "AttackButton");
  EXPECT_EQ(uiSound.Priority(), -5);
  EXPECT_FLOAT_EQ(uiSound.Volume(), 0.7f);
}

TEST(DataRowFields, UIFormRowsNameTheirGroupAndFlags) {
  // The two flags differ, so reading them in swapped order would fail both checks.
  const auto form = Parsed<DRUIForm>("\t1\tnote\tMenuForm\tDefault\tFalse\tTrue");
  EXPECT_EQ(form.Id(), 1);
  EXPECT_EQ(form.AssetName(), "MenuForm");
  EXPECT_EQ(form.UIGroupName(), "Default");
  EXPECT_FALSE(form.AllowMultiInstance());
  EXPECT_TRUE(form.PauseCoveredUIForm());
}

TEST(DataRowFields, LevelRowsKeepEveryCount) {
  // After the time in cell 3, the counts run from 1 to 12 in cells 4 to 15. Cell n thus holds n -
  // 3, and a wrong count tells which cell was read: a 7 where 8 is expected means cell 10 instead
  // of 11.
  const auto level = Parsed<DRLevel>("\t9001\tnote\t600.5\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12");
  EXPECT_EQ(level.Id(), 9001);
  EXPECT_FLOAT_EQ(level.MaxTime(), 600.5f);
  EXPECT_EQ(level.Enemy10001Count(), 1);
  EXPECT_EQ(level.Enemy10002Count(), 2);
  EXPECT_EQ(level.Enemy10003Count(), 3);
  EXPECT_EQ(level.Enemy10004Count(), 4);
  EXPECT_EQ(level.Enemy10005Count(), 5);
  EXPECT_EQ(level.Enemy10006Count(), 6);
  EXPECT_EQ(level.Boss10001Count(), 7);
  EXPECT_EQ(level.Boss10002Count(), 8);
  EXPECT_EQ(level.Boss10003Count(), 9);
  EXPECT_EQ(level.Boss10004Count(), 10);
  EXPECT_EQ(level.AircraftCount(), 11);
  EXPECT_EQ(level.MonsterCount(), 12);
}

// The order of cells is what matters here: MaxHp is cell 9, right after Defense in cell 8, and
// FlyMoveSpeed is cell 14, far from the other two speeds in cells 5 and 6.
TEST(DataRowFields, PlayerRowKeepsMaxHpAfterDefenseAndFlyMoveSpeedLast) {
  const auto player =
      Parsed<DRPlayer>("\t1\tnote\t3\t1\t6.5\t10.5\t11\t12\t500\t-10.5\t6.25\t0.2\t150.5\t5.75");
  EXPECT_EQ(player.Id(), 1);
  EXPECT_EQ(player.TypeId(), 3);
  EXPECT_EQ(player.Camp(), CampType::Player);
  EXPECT_FLOAT_EQ(player.MoveSpeed(), 6.5f);
  EXPECT_FLOAT_EQ(player.FlySpeed(), 10.5f);
  EXPECT_EQ(player.AttackPower(), 11);
  EXPECT_EQ(player.Defense(), 12);
  EXPECT_EQ(player.MaxHp(), 500);
  // A height may be negative, so the minimum must keep its sign.
  EXPECT_FLOAT_EQ(player.MinFlyHeight(), -10.5f);
  EXPECT_FLOAT_EQ(player.MaxFlyHeight(), 6.25f);
  EXPECT_FLOAT_EQ(player.OnGroundDis(), 0.2f);
  EXPECT_FLOAT_EQ(player.RotateSpeed(), 150.5f);
  EXPECT_FLOAT_EQ(player.FlyMoveSpeed(), 5.75f);
}

// The cells run from the id in cell 1 to the head name in cell 17.
constexpr std::string_view MonsterLine =
    "\t10003\t鲨鱼\t10013\t2\t4.5\t20\t5\t100\t40\t1.5\t41\t4.25\t12.5\t2.5\t1.25\t14.5\tHead10003";

// Where other rows have a note that is skipped, a monster has its name, so cell 2 must be kept.
TEST(DataRowFields, MonsterRowsReadTheirNameFromCellTwo) {
  const auto monster = Parsed<DRMonster>(MonsterLine);
  EXPECT_EQ(monster.Id(), 10003);
  EXPECT_EQ(monster.Name(), "鲨鱼");
  EXPECT_EQ(monster.TypeId(), 10013);
  EXPECT_EQ(monster.Camp(), CampType::Enemy);
  EXPECT_FLOAT_EQ(monster.MoveSpeed(), 4.5f);
  EXPECT_EQ(monster.AttackPower(), 20);
  EXPECT_EQ(monster.Defense(), 5);
  EXPECT_EQ(monster.MaxHp(), 100);
  // RangeX and RangeZ are integers with the fractional RangeY between them. The neighbouring
  // values 40 and 41 show whether X and Z were swapped.
  EXPECT_EQ(monster.RangeX(), 40);
  EXPECT_FLOAT_EQ(monster.RangeY(), 1.5f);
  EXPECT_EQ(monster.RangeZ(), 41);
  EXPECT_FLOAT_EQ(monster.AttackCd(), 4.25f);
  EXPECT_FLOAT_EQ(monster.ActiveRange(), 12.5f);
  EXPECT_FLOAT_EQ(monster.AttackDistance(), 2.5f);
  EXPECT_FLOAT_EQ(monster.PatrolMinDeviation(), 1.25f);
  EXPECT_FLOAT_EQ(monster.ViewableRange(), 14.5f);
  EXPECT_EQ(monster.HeadName(), "Head10003");
}

// The text in cell 2 ("Lv1") is skipped as a note, and the stats start in cell 3.
TEST(DataRowFields, PlayerInfoRowsHoldTheLevelsStats) {
  const auto info = Parsed<DRPlayerInfo>("\t10001\tLv1\t500\t35\t75\t1\t20");
  EXPECT_EQ(info.Id(), 10001);
  EXPECT_EQ(info.Hp(), 500);
  EXPECT_EQ(info.Sp(), 35);
  EXPECT_EQ(info.Exp(), 75);
  EXPECT_EQ(info.AutoAddExp(), 1);
  EXPECT_EQ(info.PayAddExp(), 20);
}

TEST(DataRowFields, BossRowsAddSkillTipAndSoundAfterTheMonsterCells) {
  // Cells 1 to 16 follow the order of a monster row. The boss's own cells start at 17 with the
  // skill type, the stage property type and the tooltip, so the head name moves from cell 17 to
  // cell 20 and the tooltip sound comes last.
  const auto boss = Parsed<DRBoss>(
      "\t10001\t巨鲨王\t10003\t5\t4\t40\t20\t1000\t30\t2\t31\t5\t15\t3.5\t2\t16\t20001\t7\t小心!\tHead\t5");
  EXPECT_EQ(boss.Id(), 10001);
  EXPECT_EQ(boss.Name(), "巨鲨王");
  EXPECT_EQ(boss.TypeId(), 10003);
  EXPECT_EQ(boss.Camp(), CampType::Enemy2);
  EXPECT_FLOAT_EQ(boss.MoveSpeed(), 4.0f);
  EXPECT_EQ(boss.AttackPower(), 40);
  EXPECT_EQ(boss.Defense(), 20);
  EXPECT_EQ(boss.MaxHp(), 1000);
  EXPECT_EQ(boss.RangeX(), 30);
  EXPECT_FLOAT_EQ(boss.RangeY(), 2.0f);
  EXPECT_EQ(boss.RangeZ(), 31);
  EXPECT_FLOAT_EQ(boss.AttackCd(), 5.0f);
  EXPECT_FLOAT_EQ(boss.ActiveRange(), 15.0f);
  EXPECT_FLOAT_EQ(boss.AttackDistance(), 3.5f);
  EXPECT_FLOAT_EQ(boss.PatrolMinDeviation(), 2.0f);
  EXPECT_FLOAT_EQ(boss.ViewableRange(), 16.0f);
  // A boss row gives the skill type as the plain number. A boss skill row converts the same kind
  // of number to BossSkillType.
  EXPECT_EQ(boss.SkillType(), 20001);
  EXPECT_EQ(boss.StagePropertyType(), 7);
  EXPECT_EQ(boss.Tooltip(), "小心!");
  EXPECT_EQ(boss.HeadName(), "Head");
  EXPECT_EQ(boss.ToolTipSoundId(), 5);
}

TEST(DataRowFields, BossSkillRowsReadTheirKind) {
  // Cells 3 to 7 hold the entity id, sound id, kind, duration and description. The kind 20003 is
  // converted to its enumeration value while the row is parsed.
  const auto skill = Parsed<DRBossSkill>("\t1\tnote\t24\t5\t20003\t10.5\t生命值提升150%");
  EXPECT_EQ(skill.Id(), 1);
  EXPECT_EQ(skill.EntityId(), 24);
  EXPECT_EQ(skill.SoundId(), 5);
  EXPECT_EQ(skill.BossSkillType(), BossSkillType::HpAddPercent150);
  EXPECT_FLOAT_EQ(skill.SkillTime(), 10.5f);
  EXPECT_EQ(skill.Description(), "生命值提升150%");
}

// A number that names no value reads as the value 0, quietly; the row still parses.
TEST(DataRowFields, UndefinedEnumerationNumbersReadAsTheirZeroValue) {
  struct Case {
    const char* camp;
    CampType expected;
  };
  for (const Case& c :
       {Case{"9", CampType::Unknown}, Case{"-1", CampType::Unknown}, Case{"7", CampType::Unknown},
        Case{"6", CampType::Neutral2}, Case{"0", CampType::Unknown}}) {
    // Only cell 4, the camp, changes between the cases. The other cells stay valid, so the parse
    // check inside Parsed fails only if the camp number itself is refused.
    const std::string line = std::string("\t1\t\t1\t") + c.camp + "\t6\t10\t1\t1\t1\t0\t6\t0\t150\t5";
    EXPECT_EQ(Parsed<DRPlayer>(line).Camp(), c.expected) << c.camp;
  }
  EXPECT_EQ(Parsed<DRBossSkill>("\t1\t\t24\t5\t7\t1\tx").BossSkillType(), BossSkillType::None);
  // A defined number through the same path, so the None above comes from the unknown 7 and not
  // from a kind cell that is ignored.
  EXPECT_EQ(Parsed<DRBossSkill>("\t1\t\t24\t5\t20004\t1\tx").BossSkillType(), BossSkillType::SpeedPercent120);
}

TEST(DataRowFields, EmptyTextCellsStayEmpty) {
  // The name in cell 2 and the tooltip and head name in cells 19 and 20 are empty. Neighbouring
  // tabs must each end a cell: if they were merged, the later values would move to the left and
  // the row would be read wrongly.
  const auto boss = Parsed<DRBoss>("\t1\t\t1\t2\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t0\t0\t\t\t0");
  EXPECT_EQ(boss.Name(), "");
  EXPECT_EQ(boss.Tooltip(), "");
  EXPECT_EQ(boss.HeadName(), "");
}

}  // namespace
}  // namespace Zavrin
