// Wives: wandering, being touched, joining the family, going home, and the birth roll.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TouchTestKit.h"
#include "engine/physics/SphereCollider.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/SettingKeys.h"
#include "game/Entity/Wife.h"
#include "game/Entity/WifeData.h"
#include "game/Event/PlayerSkill3EventArgs.h"
#include "game/Event/ShowHomeUiEventArgs.h"
#include "game/Event/ShowTooltipEventArgs.h"
#include "game/Event/ShowWifeBtnEvent.h"

namespace Zavrin {
namespace {

// Drives wives through real frames, triggers and events: a wife is shown from the entity table, a
// creature is moved into or out of her zone, and the outcome is read from her state, the stored
// wife count and the recorded button and tooltip events. The counts have to be set before a touch,
// since they decide whether she reacts. Home points and spawn areas are tagged objects in the
// world; they must exist before she joins the family or sets out, because her home and her targets
// are taken from them.
class Wives : public ::testing::Test {
 protected:
  Wife& ShowWife(const Engine::Vec3& position, bool isFamily = false) {
    auto data =
        std::make_shared<WifeData>(EntityExtension::GenerateSerialId(), Testing::TouchTestWorld::WifeType);
    // Set before the show, because a family wife is moved to a home point while she is being
    // shown.
    data->IsFamily = isFamily;
    data->Position = position;
    return world.Show<Wife>(&EntityExtension::ShowWife, data);
  }
  void Allow(int wifeCount, int maxWifeCount) {
    // A candidate reacts only while wifeCount is below maxWifeCount: 2 of 3 leaves room, 2 of 2
    // and 5 of 3 do not.
    GameEntry::Setting().SetInt(SettingKeys::WifeCount, wifeCount);
    GameEntry::Setting().SetInt(SettingKeys::MaxWifeCount, maxWifeCount);
  }
  std::vector<Engine::Vec3> MakeHomePoints() {
    std::vector<Engine::Vec3> points{{100, 20, 100}, {104, 20, 100}, {108, 20, 100}};
    for (const Engine::Vec3& p : points) {
      Engine::Object& point = world.World().CreateObject("HomePoint");
      point.SetTag("HomePoint");
      point.GetTransform().SetPosition(p);
    }
    return points;
  }
  static bool IsAtOneOf(const Engine::Vec3& position, const std::vector<Engine::Vec3>& points) {
    for (const Engine::Vec3& p : points) {
      // Exact comparison works because she is put on the point itself, with no offset or rounding.
      if (position == p) return true;
    }
    return false;
  }
  static bool IsActive(const Engine::Transform* node) {
    // Looks at the node's own flag, not its parents'. A missing node counts as inactive, so a
    // false result alone does not prove that the node exists.
    return node != nullptr && node->GetObject().IsActiveSelf();
  }

  // Must stay above the recorders: they subscribe to the event pool when built, so the game host
  // has to be up first, and they are destroyed before it.
  Testing::TouchTestWorld world;
  Testing::EventRecorder<ShowWifeBtnEvent, bool> wifeBtn{
      [](const ShowWifeBtnEvent& e) { return e.IsActiveBtn; }};
  Testing::EventRecorder<ShowTooltipEventArgs, std::string> tips{
      [](const ShowTooltipEventArgs& e) { return std::string(e.Tooltip); }};
};

TEST_F(Wives, ATouchReactsOnlyWhileTheLevelAllowsAnotherWifeAndSheIsNoFamily) {
  struct Case {
    int wifeCount, maxWifeCount;
    bool family, reacts;
  };
  // Level 9 allows none; level 25 with two taken allows no third; level 30 does.
  const Case cases[] = {{0, 0, false, false}, {2, 2, false, false}, {2, 3, false, true},
                        {0, 1, false, true},  {0, 1, true, false},  {5, 3, false, false}};
  MakeHomePoints();
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.wifeCount << "/" << c.maxWifeCount << (c.family ? " family" : ""));
    Allow(c.wifeCount, c.maxWifeCount);
    wifeBtn.Clear();
    Wife& wife = ShowWife({x, 0, 0}, c.family);
    // Read back instead of using {x, 0, 0}, because the family case has been moved to a home point
    // by the show.
    const Engine::Vec3 place = wife.GetObject().GetTransform().GetPosition();
    Player& player = world.MakePlayer(place + Engine::Vec3(0, 0, 10));
    // A quarter turn gives the creature a facing of its own, so a sign that is not turned to match
    // it fails the check below.
    player.GetObject().GetTransform().SetEulerAngles({0, 90, 0});
    world.Step(2);
    world.MoveTo(player.GetObject(), place);
    EXPECT_EQ(player.CurrentWife, c.reacts ? &wife : nullptr);
    EXPECT_EQ(IsActive(wife.Sign()), c.reacts);
    EXPECT_EQ(wife.IsAllowMove(), !c.reacts);
    EXPECT_EQ(wifeBtn.values, c.reacts ? std::vector<bool>{true} : std::vector<bool>{});
    if (c.reacts) {
      const Engine::Vec3 facing = wife.Sign()->Forward();
      const Engine::Vec3 expected = player.GetObject().GetTransform().Forward();
      EXPECT_NEAR(facing.x, expected.x, 1e-4f);
      EXPECT_NEAR(facing.z, expected.z, 1e-4f);
    }
    // Leaving: a candidate wanders again and the button goes off; the creature lets go of her.
    world.MoveTo(player.GetObject(), place + Engine::Vec3(0, 0, 10));
    EXPECT_EQ(player.CurrentWife, nullptr);
    EXPECT_FALSE(IsActive(wife.Sign()));
    EXPECT_TRUE(wife.IsAllowMove());
    // A candidate who was refused still sends the switch-off when the creature leaves, though no
    // switch-on came before it. Only family stays silent.
    const std::vector<bool> expected = c.family   ? std::vector<bool>{}
                                       : c.reacts ? std::vector<bool>{true, false}
                                                  : std::vector<bool>{false};
    EXPECT_EQ(wifeBtn.values, expected);
    // Earlier wives and creatures stay in the world, so each case gets its own ground, out of
    // reach of the last.
    x += 30.0f;
  }
}

TEST_F(Wives, TheWifeButtonMakesTheTouchedCandidateFamilyOnceAndTheCountIsSavedAtOnce) {
  const std::vector<Engine::Vec3> homes = MakeHomePoints();
  Allow(0, 2);
  Wife& wife = ShowWife({0, 0, 0});
  Player& player = world.MakePlayer({0, 0, 10});
  world.Step(2);
  world.MoveTo(player.GetObject(), {0, 0, 0});
  ASSERT_EQ(player.CurrentWife, &wife);
  // Drops the switch-on from the touch, so that the list checked later holds only what the press
  // causes.
  wifeBtn.Clear();

  PlayerSkill3EventArgs press;
  // Called directly rather than fired as an event, so no frame passes before the checks. That is
  // what lets the test prove that the count is written at once.
  player.OnPlayerWife(nullptr, press);
  EXPECT_TRUE(wife.Data()->IsFamily);
  EXPECT_TRUE(IsAtOneOf(wife.GetObject().GetTransform().GetPosition(), homes));
  EXPECT_EQ(GameEntry::Setting().GetInt(SettingKeys::WifeCount), 1);
  EXPECT_FALSE(GameEntry::Setting().IsDirty()) << "saved without waiting for a frame";
  EXPECT_NE(world.folder.Read("settings.json").find("\"Setting.WifeCount\": 1"), std::string::npos)
      << world.folder.Read("settings.json");

  // A second press before the button's switch-off arrives does not count her twice.
  player.OnPlayerWife(nullptr, press);
  EXPECT_EQ(GameEntry::Setting().GetInt(SettingKeys::WifeCount), 1);

  // Gone home, she is out of the creature's reach: it lets go of her, her sign stays on, and the
  // button is switched off once.
  world.Step(2);
  EXPECT_EQ(wifeBtn.values, std::vector<bool>{false});
  EXPECT_EQ(player.CurrentWife, nullptr);
  EXPECT_TRUE(IsActive(wife.Sign()));
  const Engine::Vec3 home = wife.GetObject().GetTransform().GetPosition();
  // Twelve seconds is more than the longest wait of 11, so a wife who still wandered would have
  // set out by now.
  world.Step(60 * 12);
  EXPECT_EQ(wife.GetObject().GetTransform().GetPosition(), home);

  // Touching her at home does nothing more.
  world.MoveTo(player.GetObject(), home);
  EXPECT_EQ(player.CurrentWife, nullptr);
  world.MoveTo(player.GetObject(), home + Engine::Vec3(0, 0, 10));
  EXPECT_TRUE(IsActive(wife.Sign()));
  EXPECT_EQ(wifeBtn.values, std::vector<bool>{false});
}

TEST_F(Wives, AWifeTakenOffTheMapIsLetGoAndCanNoLongerJoin) {
  Allow(0, 1);
  Wife& wife = ShowWife({0, 0, 0});
  Player& player = world.MakePlayer({0, 0, 0});
  world.Step(3);
  ASSERT_EQ(player.CurrentWife, &wife);
  wife.HideEntitySafe();  // the game ended under the creature
  EXPECT_EQ(player.CurrentWife, nullptr);
  // The limit of 1 leaves room for her, so the refusal can only come from her being off the map.
  // Neither the flag nor the count may change.
  wife.BecomeFamily();
  EXPECT_FALSE(wife.Data()->IsFamily);
  EXPECT_EQ(GameEntry::Setting().GetInt(SettingKeys::WifeCount), 0);
}

TEST_F(Wives, ALegUnderWayDoesNotCarryANewFamilyMemberAwayFromHome) {
  const std::vector<Engine::Vec3> homes = MakeHomePoints();
  // With no width or depth the area is a single point, so the leg leads far away from the home
  // points.
  world.MakeBornArea({-50, 0, -50}, {0, 1, 0});
  Allow(0, 1);
  Wife& wife = ShowWife({0, 0, 0});
  // Her wait in frames of 1/60 s and two more, enough to be past the start of the leg.
  world.Step(static_cast<int>(wife.MoveCd() * 60.0f) + 2);
  ASSERT_EQ(world.World().GetTweens().CountFor(wife.GetObject().GetTransform()), 1u) << "she is on her way";
  wife.BecomeFamily();
  const Engine::Vec3 home = wife.GetObject().GetTransform().GetPosition();
  EXPECT_TRUE(IsAtOneOf(home, homes));
  // A leg that was not stopped would write her position again in these frames and pull her off the
  // home point.
  world.Step(60);
  EXPECT_EQ(wife.GetObject().GetTransform().GetPosition(), home);
}

TEST_F(Wives, WithoutHomePointsANewFamilyMemberStaysWhereSheIs) {
  Allow(0, 1);
  Wife& wife = ShowWife({3, 0, 4});
  wife.BecomeFamily();
  // Joining does not depend on finding a home: the flag and the count change even though she is
  // not moved.
  EXPECT_TRUE(wife.Data()->IsFamily);
  EXPECT_EQ(wife.GetObject().GetTransform().GetPosition(), Engine::Vec3(3, 0, 4));
  EXPECT_EQ(GameEntry::Setting().GetInt(SettingKeys::WifeCount), 1);
}

TEST_F(Wives, FamilyShownAtTheStartOfAGameAreAtHomeAndStayThere) {
  const std::vector<Engine::Vec3> homes = MakeHomePoints();
  // Gives a wanderer somewhere to go, so the absence of a tween below comes from her being family
  // and not from a lack of targets.
  world.MakeBornArea({-50, 0, -50}, {4, 1, 4});
  Wife& wife = ShowWife({0, 0, 0}, true);
  const Engine::Vec3 home = wife.GetObject().GetTransform().GetPosition();
  EXPECT_TRUE(IsAtOneOf(home, homes));
  world.Step(60 * 12);
  EXPECT_EQ(wife.GetObject().GetTransform().GetPosition(), home);
  EXPECT_EQ(world.World().GetTweens().CountFor(wife.GetObject().GetTransform()), 0u);
}

TEST_F(Wives, ACandidateWaitsAWholeNumberOfSecondsThenWalksALegTwentyTimesAsLong) {
  world.MakeBornArea({40, 0, 0}, {0, 1, 0});  // a single point: the target is known
  Wife& wife = ShowWife({0, 0, 0});
  Engine::Transform& node = wife.GetObject().GetTransform();
  // Kept because a new wait is drawn when the leg starts, while the length of that leg depends on
  // this one.
  const float cd = wife.MoveCd();
  EXPECT_GE(cd, 3.0f);
  EXPECT_LE(cd, 11.0f);
  EXPECT_EQ(cd, std::floor(cd));
  const int waitFrames = static_cast<int>(cd * 60.0f);
  // ShowWife may already have used up one frame. With a wait of 5 s, or 300 frames, at most 298
  // have passed here; the four that follow bring it to at least 301, just over the limit.
  world.Step(waitFrames - 3);
  EXPECT_EQ(node.GetPosition(), Engine::Vec3(0.0f)) << "still waiting";
  world.Step(4);
  EXPECT_LT(wife.MoveTimer(), 0.1f) << "the wait is taken off the timer";
  EXPECT_GE(wife.MoveCd(), 3.0f);
  EXPECT_LE(wife.MoveCd(), 11.0f);
  const Engine::Vec3 forward = node.Forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-3f) << "she faces her target";
  // One second later she has covered 1 / (20 × wait) of the 40 m.
  const float startX = node.GetPosition().x;
  world.Step(60);
  // A wait of 5 s makes a leg of 100 s, so one second covers 40 / 100 = 0.4 m. The pace is even
  // from start to end.
  EXPECT_NEAR(node.GetPosition().x - startX, 40.0f / (20.0f * cd), 0.05f);
  EXPECT_EQ(node.GetPosition().y, 0.0f);
}

TEST_F(Wives, ACandidateOnABuildingStartsANewLegEveryFrame) {
  world.MakeBornArea({40, 0, 0}, {0, 1, 0});
  // The slab reaches from -0.5 to 0.5, so a wife at height 0 stands within it and counts as
  // grounded.
  world.MakeGround(0.5f);
  Wife& wife = ShowWife({0, 0, 0});
  ASSERT_TRUE(wife.IsGrounded());
  const float firstCd = wife.MoveCd();
  world.Step(3);
  // Each leg takes its wait off the timer before that time has passed, so the timer sinks below
  // zero. Waits of 5, 3 and 3 leave it near -11, well under -5.
  EXPECT_LT(wife.MoveTimer(), -firstCd) << "three legs in three frames took three waits off the timer";
}

TEST_F(Wives, ATouchedCandidateStartsNoNewLeg) {
  world.MakeBornArea({40, 0, 0}, {0, 1, 0});
  Allow(0, 1);
  Wife& wife = ShowWife({0, 0, 0});
  Player& player = world.MakePlayer({0, 0, 0});
  world.Step(2);
  ASSERT_FALSE(wife.IsAllowMove());
  // Longer than any wait, with a target available, so only the touch can be what holds her back.
  world.Step(60 * 12);
  EXPECT_EQ(world.World().GetTweens().CountFor(wife.GetObject().GetTransform()), 0u);
  EXPECT_EQ(player.CurrentWife, &wife);
}

TEST_F(Wives, TheBirthRollRunsForFamilyWhenTheCreatureComesHome) {
  struct Case {
    bool hasChild, childBorn;
    std::string tip;
    // At one in a hundred, 3000 rolls give about 30 tips; at eleven in a hundred, about 330. The
    // bounds lie more than three standard deviations away on either side, so a failure by chance
    // is rare but not impossible.
    int minTips, maxTips;  // of 3000 homecomings
  };
  // A new baby on one roll of a hundred; an expected child hatches on eleven; a born one never again.
  const Case cases[] = {{false, false, "恭喜~您的老婆为您生了一个小宝宝~", 10, 60},
                        {true, false, "恭喜~你的小宝宝出生啦~", 250, 420},
                        {true, true, "", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    Wife& wife = ShowWife({0, 0, 0}, true);
    wife.Data()->IsHasChild = c.hasChild;
    wife.Data()->IsChildBorn = c.childBorn;
    EXPECT_FALSE(IsActive(wife.Egg()));
    ShowHomeUiEventArgs cameHome;
    // False stands for coming home and true for going out; only false may roll.
    cameHome.Fill(false);
    ShowHomeUiEventArgs wentOut;
    wentOut.Fill(true);
    for (int i = 0; i < 3000; ++i) wife.OnPlayerGoHomeEvent(nullptr, wentOut);
    // The handler is called directly, but its tooltips go through the event queue. Without these
    // frames the empty list would prove nothing.
    world.Step(2);
    EXPECT_TRUE(tips.values.empty()) << "leaving the room rolls nothing";
    for (int i = 0; i < 3000; ++i) wife.OnPlayerGoHomeEvent(nullptr, cameHome);
    world.Step(2);
    EXPECT_GE(static_cast<int>(tips.values.size()), c.minTips);
    EXPECT_LE(static_cast<int>(tips.values.size()), c.maxTips);
    for (const std::string& tip : tips.values) EXPECT_EQ(tip, c.tip);
    EXPECT_EQ(IsActive(wife.Egg()), c.maxTips > 0);
    // Because the flags stay as they are, every roll of a case has the same odds, which the
    // expected counts rely on.
    EXPECT_EQ(wife.Data()->IsHasChild, c.hasChild) << "the roll changes no flag";
    EXPECT_EQ(wife.Data()->IsChildBorn, c.childBorn);
    wife.HideEntitySafe();
    tips.Clear();
  }
}

TEST_F(Wives, PassingTheDoorHomeRollsForFamilyOnlyThroughTheHomeEvent) {
  Wife& candidate = ShowWife({0, 0, 0});
  Wife& family = ShowWife({0, 0, 0}, true);
  family.Data()->IsHasChild = true;  // eleven chances of a hundred a homecoming
  // At eleven in a hundred, the chance that 200 homecomings bring no birth is below one in a
  // billion, so the egg check is reliable in practice.
  for (int i = 0; i < 200; ++i) {
    auto* args = GameEntry::Event().Acquire<ShowHomeUiEventArgs>();
    args->Fill(false);
    GameEntry::Event().Fire(nullptr, args);
  }
  world.Step(2);
  EXPECT_FALSE(IsActive(candidate.Egg()));
  EXPECT_TRUE(IsActive(family.Egg()));
  ASSERT_FALSE(tips.values.empty());
  // Both wives hear the event, so the sender is what shows that no tip came from the candidate.
  for (const void* sender : tips.senders) EXPECT_EQ(sender, &family);
}

TEST_F(Wives, APooledWifeComesBackWithoutHerOldSignOrEgg) {
  Allow(0, 1);
  Wife& wife = ShowWife({0, 0, 0});
  // The sign and the egg are switched on by hand, so that there is something left over for the
  // next show to reset.
  wife.ActiveSign(true);
  wife.Egg()->GetObject().SetActive(true);
  wife.HideEntitySafe();
  world.Step();
  Wife& again = ShowWife({0, 0, 0});
  // Proves that the pool handed out the same object again. With a new one, the checks below would
  // pass without any reset.
  EXPECT_EQ(&again, &wife);
  EXPECT_FALSE(IsActive(again.Sign()));
  EXPECT_FALSE(IsActive(again.Egg()));
  EXPECT_FALSE(again.Data()->IsFamily);
}

TEST(ShippedWife, HasAnEggAndASignHiddenAtFirstAndATriggerZone) {
  ::Testing::GameTestHost game;
  ASSERT_TRUE(game.LoadGameData());
  auto data = std::make_shared<WifeData>(EntityExtension::GenerateSerialId(), 1101);
  EntityExtension::ShowWife(GameEntry::Entity(), data);
  game.Step();
  auto* wife = dynamic_cast<Wife*>(EntityExtension::GetGameEntity(GameEntry::Entity(), data->Id()));
  ASSERT_NE(wife, nullptr);
  ASSERT_NE(wife->Egg(), nullptr);
  ASSERT_NE(wife->Sign(), nullptr);
  EXPECT_FALSE(wife->Egg()->GetObject().IsActiveSelf());
  EXPECT_FALSE(wife->Sign()->GetObject().IsActiveSelf());
  const auto* zone = wife->GetObject().GetComponent<Engine::SphereCollider>();
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(zone->IsTrigger());
  const int layer = wife->GetObject().GetLayer();
  // The scratch world uses these two layers for ground and for items to collect, so a wife on
  // either could be taken for one of them.
  EXPECT_NE(layer, Engine::Layers::NameToLayer("Building"));
  EXPECT_NE(layer, Engine::Layers::NameToLayer("CollectionItem"));
}

}  // namespace
}  // namespace Zavrin
