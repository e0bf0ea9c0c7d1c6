/*
 * Drives the bot's decision code with handmade situations and checks the stick, flying and button
 * press it answers with. A test fills in a snapshot of the game, passes it to Decide, then changes
 * the snapshot or moves its clock on and asks again. The brain remembers its target, its flight
 * from a monster and its recent presses between calls, so tests of timing keep one brain, while
 * table tests make a new one for each case. Time comes from the snapshot alone, so no test has to
 * wait.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/bot/BotBrain.h"

namespace Zavrin::App {
namespace {

using Engine::Vec3;
using Kind = BotTargetKind;

/// A running game: the HUD open, a healthy creature at (0, 1, 0) facing +Z.
BotSituation InPlay(double time = 10.0) {
  // The creature stands at height 1, so a target with y = 1 needs no flying. As it faces +Z, the
  // stick's horizontal axis matches world x and the vertical one world z.
  BotSituation s;
  s.gameFormOpen = true;
  s.joystickFound = true;
  s.hasPlayer = true;
  s.playerId = -1;
  s.playerPosition = Vec3(0, 1, 0);
  s.playerForward = Vec3(0, 0, 1);
  s.level = 1;
  s.hp = s.maxHp = 500;
  s.sp = s.maxSp = 100;
  s.time = time;
  return s;
}

// The tests give things negative ids, which leaves 0 free to stand for "no target" in the expected
// values.
struct Thing {
  Kind kind;
  int id;
  Vec3 position;
};

BotSituation With(std::initializer_list<Thing> things, BotSituation s = InPlay()) {
  for (const Thing& t : things) s.AddTarget(t.kind, t.id, t.position);
  return s;
}

TEST(BotBrain, ChoosesTheNearestTargetWorthGoingFor) {
  struct Case {
    const char* what;
    std::vector<Thing> things;
    bool mayTakeWife;
    int chosen;  // 0: none
  };
  // In the height case the first prey is 6 below and 2 ahead, about 6.3 in a straight line, yet
  // the one 7 away on the level wins. In the item case the item at 5 loses to the prey at 6, so
  // distance alone does not decide there either.
  const Case cases[] = {
      {"the nearer of prey and food", {{Kind::Food, -5, {0, 1, 12}}, {Kind::Prey, -6, {3, 1, 4}}}, false, -6},
      {"food nearer than prey", {{Kind::Food, -5, {0, 1, 3}}, {Kind::Prey, -6, {8, 1, 4}}}, false, -5},
      {"height costs more than ground",
       {{Kind::Prey, -7, {0, -5, 2}}, {Kind::Prey, -8, {0, 1, 7}}},
       false,
       -8},
      {"an item only when nothing to eat is as near",
       {{Kind::Item, -9, {0, 1, 5}}, {Kind::Prey, -10, {0, 1, 6}}},
       false,
       -10},
      {"an item alone", {{Kind::Item, -9, {0, 1, 5}}}, false, -9},
      {"no wife while none more may be taken",
       {{Kind::Wife, -11, {0, 1, 2}}, {Kind::Food, -12, {0, 1, 9}}},
       false,
       -12},
      {"a wife while one more may be taken",
       {{Kind::Wife, -11, {0, 1, 2}}, {Kind::Food, -12, {0, 1, 9}}},
       true,
       -11},
      {"nothing at all", {}, false, 0},
  };
  for (const Case& c : cases) {
    BotSituation s = InPlay();
    for (const Thing& t : c.things) s.AddTarget(t.kind, t.id, t.position);
    s.mayTakeWife = c.mayTakeWife;
    BotBrain brain;
    const BotTarget* target = brain.ChooseTarget(s);
    EXPECT_EQ(target != nullptr ? target->id : 0, c.chosen) << c.what;
    // Decide must settle on the same target that ChooseTarget names, so the two can't drift apart.
    brain.Decide(s);
    EXPECT_EQ(brain.CurrentTarget() != nullptr ? brain.CurrentTarget()->id : 0, c.chosen) << c.what;
  }
}

TEST(BotBrain, SteersTowardTheTargetAndFliesToItsHeight) {
  BotBrain brain;
  // The prey is ahead and to the right at the creature's own height, hence both axes positive and
  // no flying.
  const BotCommand right = brain.Decide(With({{Kind::Prey, -2, {6, 1, 6}}}));
  EXPECT_GT(right.axes.horizontal, 0.0f);
  EXPECT_GT(right.axes.vertical, 0.0f);
  EXPECT_EQ(right.fly, 0);

  BotBrain diver;
  // The food lies 5 below the creature, so the first decision is a step down.
  EXPECT_EQ(diver.Decide(With({{Kind::Food, -3, {0, -4, 8}}})).fly, -1);
  // One step at a time: the next frame is too soon for another.
  EXPECT_EQ(diver.Decide(With({{Kind::Food, -3, {0, -4, 8}}}, InPlay(10.0 + 1.0 / 60))).fly, 0);
  // This is a full FlyInterval after the first step; the refused frame in between has not
  // restarted the wait.
  EXPECT_EQ(diver.Decide(With({{Kind::Food, -3, {0, -4, 8}}}, InPlay(10.0 + BotBrain::FlyInterval))).fly, -1);
}

TEST(BotBrain, FleesTheNearestMonsterOnlyWhenHitPointsAreLowAndItIsClose) {
  struct Case {
    int hp;
    Vec3 monster;
    bool flees;
  };
  // Hit points are out of 500, so 174 is 34.8 % and 176 is 35.2 %: the two cases close in on a
  // line at 35 %.
  const Case cases[] = {
      {100, {0, 1, 6}, true},    // 20 %: away
      {400, {0, 1, 6}, false},   // healthy: hunts on
      {100, {0, 1, 40}, false},  // far: hunts on
      {174, {-3, 1, 0}, true},   // just under the line
      {176, {-3, 1, 0}, false},  // just over it
  };
  for (const Case& c : cases) {
    BotSituation s = With({{Kind::Prey, -2, {0, 1, 9}}});
    s.hp = c.hp;
    s.AddMonster(c.monster);
    s.AddMonster(Vec3(200, 1, 200));  // a far one does not count as the nearest
    BotBrain brain;
    const BotCommand command = brain.Decide(s);
    EXPECT_EQ(brain.IsFleeing(), c.flees) << c.hp << " hp";
    if (c.flees) {
      // Fleeing drops the prey as a target, although it is still in the situation.
      EXPECT_EQ(brain.CurrentTarget(), nullptr);
      // Heading where the stick points takes it farther from the monster.
      const Vec3 step = Vec3(command.axes.horizontal, 0, 0) + Vec3(0, 0, command.axes.vertical);
      // Stick axes can be compared with world directions here because the creature faces +Z.
      const Vec3 away = s.playerPosition - c.monster;
      if (c.monster.z > 0) {
        // With the monster straight ahead, away is straight behind, and turning either way is
        // right. So the size of the turn is checked and not its sign.
        EXPECT_FLOAT_EQ(std::abs(command.axes.horizontal), 1.0f) << "a monster ahead: turn round";
      } else {
        EXPECT_GT(step.x * away.x, 0.0f) << "a monster on the left: turn right";
      }
      EXPECT_EQ(command.fly, 1) << "and climb";
    } else {
      EXPECT_NE(brain.CurrentTarget(), nullptr);
    }
  }
}

// Fleeing starts at one distance and ends at a larger one, so the bot does not waver at the edge.
// The clock stands at 10 throughout, so each change of mind comes from the monster's position or
// the hit points.
TEST(BotBrain, KeepsFleeingPastTheEdgeAndWhileHurtLeavesWhatLiesNearAMonster) {
  BotBrain brain;
  BotSituation s = With({{Kind::Prey, -2, {0, 1, 30}}, {Kind::Food, -3, {-40, 1, 0}}});
  s.hp = 100;
  s.AddMonster(Vec3(0, 1, 10));
  brain.Decide(s);
  EXPECT_TRUE(brain.IsFleeing());
  s.monsters[0] = Vec3(0, 1, 18);  // past FleeRadius, within the margin
  brain.Decide(s);
  EXPECT_TRUE(brain.IsFleeing());
  // The prey at 30 is now 5 from the monster. While hurt, the bot prefers the food 40 away on the
  // other side.
  s.monsters[0] = Vec3(0, 1, 25);  // beyond it: back to food, but not the prey by the monster
  brain.Decide(s);
  EXPECT_FALSE(brain.IsFleeing());
  ASSERT_NE(brain.CurrentTarget(), nullptr);
  EXPECT_EQ(brain.CurrentTarget()->id, -3);
  s.hp = 500;  // healthy again: the nearer prey
  brain.Decide(s);
  // Once healthy, the monster beside the prey no longer rules it out, and 30 beats 40.
  EXPECT_EQ(brain.CurrentTarget()->id, -2);
}

TEST(BotBrain, StrikesALitAttackButtonOnlyAtAPreyInFrontAndNotTooOften) {
  struct Case {
    Vec3 prey;
    bool lit;
    bool strikes;
  };
  const Case cases[] = {
      {{0, 1, 2}, true, true},    // in front, in reach
      {{0, 1, 2}, false, false},  // the button is off
      {{0, 1, -2}, true, false},  // behind
      {{0, 1, 12}, true, false},  // out of reach: the light is left from an eaten one
  };
  for (const Case& c : cases) {
    BotSituation s = With({{Kind::Prey, -4, c.prey}});
    s.attackLit = c.lit;
    // A new brain for each case keeps the wait after one strike from hiding the next.
    BotBrain brain;
    EXPECT_EQ(brain.Decide(s).press == BotPress::Attack, c.strikes) << c.prey.z;
  }
  BotBrain brain;
  BotSituation s = With({{Kind::Prey, -4, {0, 1, 2}}});
  s.attackLit = true;
  EXPECT_EQ(brain.Decide(s).press, BotPress::Attack);
  // The prey and the light are unchanged, so only the time since the last strike holds the press
  // back.
  s.time += 0.1;
  EXPECT_EQ(brain.Decide(s).press, BotPress::None);
  s.time += BotBrain::StrikeInterval;
  EXPECT_EQ(brain.Decide(s).press, BotPress::Attack);
}

TEST(BotBrain, TakesAWifeWhenTheButtonLightsAndPicksUpThenDropsAnItem) {
  BotBrain brain;
  BotSituation s = With({{Kind::Wife, -5, {0, 1, 1}}});
  s.mayTakeWife = true;
  s.wifeLit = true;
  EXPECT_EQ(brain.Decide(s).press, BotPress::TakeWife);
  // The button is still lit in this snapshot, so the brain itself has to remember that it has just
  // pressed.
  s.time += 0.1;  // the light goes out a frame late: no second press
  EXPECT_EQ(brain.Decide(s).press, BotPress::None);

  BotBrain carrier;
  BotSituation item = With({{Kind::Item, -6, {0, 1, 1}}});
  // The light stays on to the end of this test, so each None below is the brain's own restraint.
  item.pickupLit = true;
  EXPECT_EQ(carrier.Decide(item).press, BotPress::Pickup);
  EXPECT_TRUE(carrier.IsCarrying());
  item.time += 1.0;
  EXPECT_EQ(carrier.Decide(item).press, BotPress::None);
  EXPECT_EQ(carrier.CurrentTarget(), nullptr) << "no item is a target while one is carried";
  // Dropping uses the same button as picking up; IsCarrying tells the two presses apart.
  item.time += BotBrain::CarrySeconds;
  EXPECT_EQ(carrier.Decide(item).press, BotPress::Pickup) << "dropped";
  EXPECT_FALSE(carrier.IsCarrying());
  // The dropped item is still in reach and lit. Without a rest, the bot would pick it up again at
  // once.
  item.time += 1.0;
  EXPECT_EQ(carrier.Decide(item).press, BotPress::None) << "and left to rest";
}

TEST(BotBrain, GivesUpATargetItMakesNoHeadwayToAndBacksOff) {
  BotBrain brain;
  // The first food is 10 away and the second about 18, so the second is chosen only once the first
  // is given up.
  BotSituation s = With({{Kind::Food, -7, {0, 1, 10}}, {Kind::Food, -8, {10, 1, 15}}});
  brain.Decide(s);
  ASSERT_NE(brain.CurrentTarget(), nullptr);
  EXPECT_EQ(brain.CurrentTarget()->id, -7);
  // Stuck against a wall: the creature stays where it is.
  for (double t = 0.0; t <= BotBrain::StuckSeconds + 0.05; t += 0.1) {
    // The clock moves while the player's position does not, which is what being stuck looks like
    // to the brain. The loop runs up to about StuckSeconds.
    s.time = 10.0 + t;
    brain.Decide(s);
  }
  s.time += 0.05;
  const BotCommand backing = brain.Decide(s);
  EXPECT_LT(backing.axes.vertical, 0.0f) << "backs off";
  // Just past the end of backing off, the brain chooses again with the first food ruled out.
  s.time += BotBrain::BackOffSeconds + 0.1;
  brain.Decide(s);
  ASSERT_NE(brain.CurrentTarget(), nullptr);
  EXPECT_EQ(brain.CurrentTarget()->id, -8) << "the other food now";
  // The ban on a given-up target ends after GiveUpSeconds, and the nearer food wins again.
  s.time += BotBrain::GiveUpSeconds;
  brain.Decide(s);
  EXPECT_EQ(brain.CurrentTarget()->id, -7) << "the given-up one comes back after a while";
}

TEST(BotBrain, AnswersFormsAfterAShortLookRevivingOrReturningAtAGameOver) {
  struct Case {
    const char* form;
    bool returnToMenu;
    BotPress press;
  };
  const Case cases[] = {
      {"menu", false, BotPress::StartGame},      {"level", false, BotPress::EnterLevel},
      {"gameOver", false, BotPress::Revive},     {"gameOver", true, BotPress::ReturnToMenu},
      {"result", false, BotPress::ContinueGame},
  };
  for (const Case& c : cases) {
    BotBrain brain(BotSettings{.returnToMenu = c.returnToMenu});
    // InPlay leaves the HUD open beneath the form, so these cases also show that an open form is
    // answered ahead of play.
    BotSituation s = InPlay(5.0);
    const std::string form = c.form;
    s.menuOpen = form == "menu";
    s.levelOpen = form == "level";
    s.gameOverDialogOpen = form == "gameOver";
    s.resultOpen = form == "result";
    s.dialogSerial = 7;
    EXPECT_EQ(brain.Decide(s).press, BotPress::None) << c.form << ": first a look";
    s.time += BotBrain::DialogDelay / 2;
    EXPECT_EQ(brain.Decide(s).press, BotPress::None) << c.form;
    // The clock is now one and a half DialogDelay past the first look, so the press is due.
    s.time += BotBrain::DialogDelay;
    const BotCommand command = brain.Decide(s);
    EXPECT_EQ(command.press, c.press) << c.form;
    EXPECT_EQ(command.axes, BotAxes{}) << "hands off the stick on a dialog";
  }
}

// After asking to revive, the bot must hold still long enough for the reward to arrive, even if
// the dialog reopens under a new serial, yet must not wait for ever.
TEST(BotBrain, PressesReviveOnceWhileTheVideoPaysOutAndAgainIfTheDialogStays) {
  BotBrain brain;
  BotSituation s;
  s.gameOverDialogOpen = true;
  s.dialogSerial = 3;
  s.time = 1.0;
  brain.Decide(s);
  s.time += BotBrain::DialogDelay;
  EXPECT_EQ(brain.Decide(s).press, BotPress::Revive);
  // The dialog opened again by the second game-over event of the same death.
  s.dialogSerial = 4;
  // The loop stops a little short of ReviveWait, so each step in it still falls within the wait.
  for (double t = 0.0; t < BotBrain::ReviveWait - 0.2; t += 0.1) {
    s.time += 0.1;
    EXPECT_EQ(brain.Decide(s).press, BotPress::None) << t;
  }
  // This carries the clock past ReviveWait, counted from the first press and not from the reopened
  // dialog.
  s.time += 0.5;
  EXPECT_EQ(brain.Decide(s).press, BotPress::Revive) << "no new game came: ask again";
}

// With returnEvery at 3, the third and sixth game overs go back to the menu and the others revive.
// The count has to go by deaths, not by dialog openings, or the second opening of a death would
// shift the pattern.
TEST(BotBrain, ReturnsToTheMenuAtEveryKthGameOverAndRevivesAtTheOthers) {
  BotBrain brain(BotSettings{.returnEvery = 3});
  int serial = 0;
  double time = 0.0;
  std::vector<BotPress> answers;
  for (int game = 1; game <= 6; ++game) {
    time += 10.0;
    // A moment of running play comes between two deaths, so the next dialog belongs to a new game
    // over.
    brain.Decide(InPlay(time));
    // One death may open the dialog twice; both openings are the same game over.
    for (int opening = 0; opening < 2; ++opening) {
      BotSituation s;
      s.gameOverDialogOpen = true;
      // The serial climbs at each opening, so the brain can't tell a reopened dialog from a new
      // game over by its serial alone.
      s.dialogSerial = ++serial;
      s.time = time += 0.1;
      brain.Decide(s);
      // The pause covers both waits: the look at a new dialog and the time left to an earlier
      // revive.
      s.time = time += BotBrain::ReviveWait + BotBrain::DialogDelay;
      const BotPress press = brain.Decide(s).press;
      if (opening == 0) {
        answers.push_back(press);
      } else {
        EXPECT_EQ(press, answers.back()) << "game " << game << ": the second opening, the same answer";
      }
    }
  }
  EXPECT_EQ(answers, (std::vector<BotPress>{BotPress::Revive, BotPress::Revive, BotPress::ReturnToMenu,
                                            BotPress::Revive, BotPress::Revive, BotPress::ReturnToMenu}));
}

// A run must be repeatable from its seed. The situations hold no targets, so the turns come from
// wandering, and comparing them exactly shows any stray source of randomness.
TEST(BotBrain, SameSeedSameRunAndAnotherSeedAnotherWander) {
  auto run = [](std::uint64_t seed) {
    BotBrain brain(BotSettings{.seed = seed});
    std::vector<float> turns;
    // 1200 frames at 60 a second make 20 seconds, during which the facing turns by 0.01 radians a
    // frame, nearly two full circles.
    for (int frame = 0; frame < 1200; ++frame) {
      BotSituation s = InPlay(frame / 60.0);
      s.playerForward = Vec3(std::sin(frame * 0.01f), 0, std::cos(frame * 0.01f));
      turns.push_back(brain.Decide(s).axes.horizontal);
    }
    return turns;
  };
  EXPECT_EQ(run(5), run(5));
  EXPECT_NE(run(5), run(6));
}

TEST(BotBrain, KeepsStillWhileTheEatingBarFills) {
  BotBrain brain;
  // Food and prey both lie in reach and the button is lit, so the bot has every reason to act; the
  // eating flag alone keeps it still.
  BotSituation s = With({{Kind::Food, -3, {0, 1, 2}}, {Kind::Prey, -4, {0, 1, 2}}});
  s.attackLit = true;
  s.eating = true;
  const BotCommand command = brain.Decide(s);
  EXPECT_EQ(command.axes, BotAxes{});
  EXPECT_EQ(command.press, BotPress::None);
  EXPECT_EQ(command.fly, 0);
  s.eating = false;
  // The clock has not moved since the bar was filling: eating leaves no wait behind it.
  EXPECT_EQ(brain.Decide(s).press, BotPress::Attack) << "and hunts on once it is full";
}

TEST(BotBrain, ClosesTheTutorialPanelAfterAShortLookAndWaitsMeanwhile) {
  BotBrain brain;
  // The prey in reach and the lit button would mean a strike at once if the panel did not come
  // first.
  BotSituation s = With({{Kind::Prey, -4, {0, 1, 2}}}, InPlay(10.0));
  s.attackLit = true;
  s.tutorialOpen = true;
  EXPECT_EQ(brain.Decide(s).press, BotPress::None) << "first a look";
  EXPECT_EQ(brain.Decide(s).axes, BotAxes{});
  s.time += BotBrain::DialogDelay;
  EXPECT_EQ(brain.Decide(s).press, BotPress::CloseTutorial);
  s.tutorialOpen = false;
  // Play resumes a tenth of a second after closing; the press on the panel does not count as a
  // strike.
  s.time += 0.1;
  EXPECT_EQ(brain.Decide(s).press, BotPress::Attack) << "and plays once it is closed";
}

TEST(BotBrain, DoesNothingWithoutAGameOrACreature) {
  BotBrain brain;
  BotSituation loading;  // between scenes: no form, no player
  const BotCommand idle = brain.Decide(loading);
  EXPECT_EQ(idle.press, BotPress::None);
  EXPECT_EQ(idle.axes, BotAxes{});
  BotSituation hudOnly = InPlay();
  hudOnly.hasPlayer = false;
  // A lit button is not enough: without a creature the bot presses nothing.
  hudOnly.attackLit = true;
  EXPECT_EQ(brain.Decide(hudOnly).press, BotPress::None);
}

}  // namespace
}  // namespace Zavrin::App
