/*
 * Checks how event records are told apart, filled and reused. Each type carries a static id, by
 * which the pool finds the subscribers, and Fill copies the sender's values into the record.
 * Records come from Acquire and go back to the pool once FireNow, or Fire followed by Update, has
 * delivered them. A reused record generally still holds its old values, so a sender has to set
 * whatever its receivers read; the unlock record is the exception and starts again from its
 * default.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/event/EventPool.h"
#include "framework/sound/PlaySoundSuccessEventArgs.h"
#include "game/Event/Ad/AdPlayerEatingEventArgs.h"
#include "game/Event/Ad/AdPlayerRelifeEventArgs.h"
#include "game/Event/Ad/AdUnlockLevelEventArgs.h"
#include "game/Event/AddExpEventArgs.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/GameSuccessEventArgs.h"
#include "game/Event/MonsterInfoChangeEventArgs.h"
#include "game/Event/MusicStateChangedEventArgs.h"
#include "game/Event/PlayerAttack1EventArgs.h"
#include "game/Event/PlayerDownEventArgs.h"
#include "game/Event/PlayerEatingEventArgs.h"
#include "game/Event/PlayerExpChangeEventArgs.h"
#include "game/Event/PlayerHpChangeEventArgs.h"
#include "game/Event/PlayerSkill1EventArgs.h"
#include "game/Event/PlayerSkill2EventArgs.h"
#include "game/Event/PlayerSkill3EventArgs.h"
#include "game/Event/PlayerSlowDownEventArgs.h"
#include "game/Event/PlayerSpChangeEventArgs.h"
#include "game/Event/PlayerUpChangeEventArgs.h"
#include "game/Event/PlayerUpEventArgs.h"
#include "game/Event/RestartGameEventArgs.h"
#include "game/Event/ReturnToMenuEventArgs.h"
#include "game/Event/ShowAttackBtnEvent.h"
#include "game/Event/ShowHomeUiEventArgs.h"
#include "game/Event/ShowPickupBtnEvent.h"
#include "game/Event/ShowTooltipEventArgs.h"
#include "game/Event/ShowWifeBtnEvent.h"

namespace Zavrin {
namespace {

using GameMain::Scripts::Event::Ad::AdPlayerEatingEventArgs;
using GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs;
using GameMain::Scripts::Event::Ad::AdUnlockLevelEventArgs;

// Expands the type list into one id per type, in the order given. The list is kept by hand, so a
// new event type is covered only once it is added to the call below.
template <class... T>
std::vector<int> IdsOf() {
  return {T::EventId...};
}

TEST(GameEventArgsTests, EveryTypeHasItsOwnIdDistinctFromTheFrameworksAndReportsIt) {
  const std::vector<int> ids =
      IdsOf<GameOverEventArgs, GameSuccessEventArgs, RestartGameEventArgs, ReturnToMenuEventArgs,
            PlayerHpChangeEventArgs, PlayerSpChangeEventArgs, PlayerExpChangeEventArgs,
            PlayerUpChangeEventArgs, PlayerEatingEventArgs, PlayerAttack1EventArgs, PlayerSkill1EventArgs,
            PlayerSkill2EventArgs, PlayerSkill3EventArgs, PlayerUpEventArgs, PlayerDownEventArgs,
            ShowPickupBtnEvent, ShowWifeBtnEvent, ShowAttackBtnEvent, ShowHomeUiEventArgs,
            ShowTooltipEventArgs, AddExpEventArgs, AdPlayerEatingEventArgs, AdPlayerRelifeEventArgs,
            AdUnlockLevelEventArgs, MusicStateChangedEventArgs, PlayerSlowDownEventArgs,
            MonsterInfoChangeEventArgs, Framework::LoadConfigSuccessEventArgs,
            Framework::LoadDataTableSuccessEventArgs, Framework::PlaySoundSuccessEventArgs>();
  // The set drops repeats: if two of the 30 types shared an id it would hold 29 and the sizes
  // would differ. Two types with one id would receive each other's events, and the static casts in
  // the handlers would then read the wrong record.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).count(0), 0u);

  // Id() is what the pool dispatches by; it must be the type's own id even through the base.
  ShowTooltipEventArgs tooltip;
  AdUnlockLevelEventArgs unlock;
  const Framework::GameEventArgs& asBase = tooltip;
  EXPECT_EQ(asBase.Id(), ShowTooltipEventArgs::EventId);
  EXPECT_EQ(static_cast<const Framework::GameEventArgs&>(unlock).Id(), AdUnlockLevelEventArgs::EventId);
}

// The numbers within a record differ, so swapped arguments would be noticed.
TEST(GameEventArgsTests, FillSetsEachFieldFromItsOwnArgument) {
  PlayerHpChangeEventArgs hp;
  hp.Fill(120, 500, 0.24f);
  EXPECT_EQ(hp.CurrentHp, 120);
  EXPECT_EQ(hp.MaxHp, 500);
  EXPECT_FLOAT_EQ(hp.HpPercent, 0.24f);

  PlayerUpChangeEventArgs up;
  // 7 of 9 is not a half: the share is stored as the sender gives it and not worked out from the
  // other two.
  up.Fill(7, 9, 0.5f);
  EXPECT_EQ(up.CurrentHp, 7);
  EXPECT_EQ(up.MaxHp, 9);
  EXPECT_FLOAT_EQ(up.HpPercent, 0.5f);

  PlayerEatingEventArgs eating;
  eating.Fill(true, 3, 20);
  EXPECT_TRUE(eating.IsEating);
  EXPECT_EQ(eating.AddSp, 3);
  EXPECT_EQ(eating.AddExp, 20);

  ShowTooltipEventArgs tooltip;
  tooltip.Fill("升级了", 5.0f);
  EXPECT_EQ(tooltip.Tooltip, "升级了");
  EXPECT_FLOAT_EQ(tooltip.ActiveTime, 5.0f);

  MonsterInfoChangeEventArgs monster;
  monster.Fill("Crab", 0.75f, "75/100", "CrabHead");
  EXPECT_EQ(monster.MonsterName, "Crab");
  EXPECT_FLOAT_EQ(monster.HpPercent, 0.75f);
  EXPECT_EQ(monster.HpString, "75/100");
  EXPECT_EQ(monster.HeadName, "CrabHead");

  AdPlayerEatingEventArgs adExp;
  adExp.Fill(100);
  EXPECT_EQ(adExp.AddExp, 100);

  AdUnlockLevelEventArgs unlock;
  unlock.Fill("9004");
  EXPECT_EQ(unlock.level, "9004");
}

// The same records go through both rounds, so a Fill that could only switch on would fail in the
// second.
TEST(GameEventArgsTests, ButtonAndHomeFillsSwitchTheirFlagBothWays) {
  ShowPickupBtnEvent pickup;
  ShowWifeBtnEvent wife;
  ShowAttackBtnEvent attack;
  ShowHomeUiEventArgs home;
  for (bool on : {true, false}) {
    pickup.Fill(on);
    wife.Fill(on);
    attack.Fill(on);
    home.Fill(on);
    EXPECT_EQ(pickup.IsActivePickupBtn, on);
    EXPECT_EQ(wife.IsActiveBtn, on);
    EXPECT_EQ(attack.IsActiveBtn, on);
    EXPECT_EQ(home.IsActive, on);
  }
}

// Stamina and experience share one shape; each case runs for both.
struct SpFields {
  using Type = PlayerSpChangeEventArgs;
  // Gives the shared tests one name for fields that are called differently in the two records.
  // AddValue has the same name in both and is read directly.
  static int Max(const Type& e) { return e.MaxSp; }
  static int Current(const Type& e) { return e.CurrentSp; }
  static float Percent(const Type& e) { return e.SpPercent; }
};
struct ExpFields {
  using Type = PlayerExpChangeEventArgs;
  static int Max(const Type& e) { return e.MaxExp; }
  static int Current(const Type& e) { return e.CurrentExp; }
  static float Percent(const Type& e) { return e.ExpPercent; }
};
template <class T>
class SpExpChangeEventArgsTests : public ::testing::Test {};
using ChangeTypes = ::testing::Types<SpFields, ExpFields>;
// Runs every TYPED_TEST of this suite once per listed type, with TypeParam standing for the field
// adapter.
TYPED_TEST_SUITE(SpExpChangeEventArgsTests, ChangeTypes);

// The order is current, maximum, share, added amount; here 30 of 80 is 0.375. An added amount of 0
// goes with an announcement of the present state.
TYPED_TEST(SpExpChangeEventArgsTests, AnnouncementSetsAllFourValuesInTheirOrder) {
  typename TypeParam::Type e;
  e.Fill(30, 80, 0.375f, 0);
  EXPECT_EQ(TypeParam::Current(e), 30);
  EXPECT_EQ(TypeParam::Max(e), 80);
  EXPECT_FLOAT_EQ(TypeParam::Percent(e), 0.375f);
  EXPECT_EQ(e.AddValue, 0);
}

// The Fill with one argument sets AddValue and nothing else. After an announcement of 30 of 80, a
// request for 20 more still shows 30, 80 and 0.375, so a receiver must not take those for current
// values.
TYPED_TEST(SpExpChangeEventArgsTests, RequestOnARecycledRecordKeepsTheEarlierAnnouncementValues) {
  using Args = typename TypeParam::Type;
  Framework::EventPool events;
  Args* announcement = events.Acquire<Args>();
  announcement->Fill(30, 80, 0.375f, 0);
  // Delivers at once and releases the record, even with no subscriber; without this the next
  // Acquire could not return the same one.
  events.FireNow(nullptr, announcement);

  Args* request = events.Acquire<Args>();
  ASSERT_EQ(request, announcement) << "the pool hands the released record out again";
  request->Fill(20);
  EXPECT_EQ(request->AddValue, 20);
  EXPECT_EQ(TypeParam::Current(*request), 30);
  EXPECT_EQ(TypeParam::Max(*request), 80);
  EXPECT_FLOAT_EQ(TypeParam::Percent(*request), 0.375f);
  events.FireNow(nullptr, request);
}

// Covers both ways back to the pool, FireNow for the tooltip and Fire with Update for the restart.
// Neither clears the fields.
TEST(GameEventArgsTests, ReleasedRecordsKeepTheirFieldsForTheNextSender) {
  Framework::EventPool events;
  auto* tooltip = events.Acquire<ShowTooltipEventArgs>();
  tooltip->Fill("old tip", 5.0f);
  events.FireNow(nullptr, tooltip);
  auto* restart = events.Acquire<RestartGameEventArgs>();
  restart->IsLeaveCurrentProcedure = true;
  events.Fire(nullptr, restart);
  // Fire only queues; the record is delivered and released here.
  events.Update(0.0f, 0.0f);

  auto* tooltipAgain = events.Acquire<ShowTooltipEventArgs>();
  auto* restartAgain = events.Acquire<RestartGameEventArgs>();
  EXPECT_EQ(tooltipAgain, tooltip);
  EXPECT_EQ(tooltipAgain->Tooltip, "old tip");
  EXPECT_EQ(restartAgain, restart);
  // A restart sent without setting this flag would repeat the choice of the sender before it.
  EXPECT_TRUE(restartAgain->IsLeaveCurrentProcedure);
  events.FireNow(nullptr, tooltipAgain);
  events.FireNow(nullptr, restartAgain);
}

// Sends \"9005\" first and then the same record untouched. The second delivery must say \"9001\",
// so this type resets its level on the way through the pool, unlike the tooltip above.
TEST(GameEventArgsTests, UnlockRecordSentWithoutFillNamesTheFirstItemEvenAfterAnotherUnlock) {
  Framework::EventPool events;
  auto* fresh = events.Acquire<AdUnlockLevelEventArgs>();
  EXPECT_EQ(fresh->level, "9001");
  fresh->Fill("9005");
  std::string delivered;
  struct Receiver {
    std::string* out;
    // Copies the level out, because the record returns to the pool after delivery and is changed
    // there.
    void On(const void*, const Framework::GameEventArgs& e) {
      *out = static_cast<const AdUnlockLevelEventArgs&>(e).level;
    }
  } receiver{&delivered};
  events.Subscribe(AdUnlockLevelEventArgs::EventId, &receiver, &Receiver::On);
  events.Fire(nullptr, fresh);
  events.Update(0.0f, 0.0f);
  EXPECT_EQ(delivered, "9005");

  auto* recycled = events.Acquire<AdUnlockLevelEventArgs>();
  ASSERT_EQ(recycled, fresh);
  EXPECT_EQ(recycled->level, "9001");
  events.Fire(nullptr, recycled);
  events.Update(0.0f, 0.0f);
  EXPECT_EQ(delivered, "9001");
}

}  // namespace
}  // namespace Zavrin
