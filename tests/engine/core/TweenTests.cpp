/*
 * Exercises the tween manager through a real world: moves are started with MoveLocal and only
 * advance when the world is stepped. The fixture owns one world, one object and a helper that
 * steps it in fixed slices, so each expected position follows from counting steps. The tests cover
 * overlapping moves on one transform, which older moves are dropped, completion callbacks that
 * start further moves, and refused or endless input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  World world;
  // Both references are taken from the world, so it has to be declared first: members are
  // initialised in declaration order.
  Transform& node = world.CreateObject("fish").GetTransform();
  TweenManager& tweens = world.GetTweens();
  // With the default slice, 50 steps make one second, so Steps(25) is half of a 1 s move.
  void Steps(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
};

TEST_F(TweenTest, MovesTheLocalPositionOverItsDurationAndCompletes) {
  int completed = 0;
  tweens.MoveLocal(node, {10, 0, 0}, 1.0f, Ease::Linear, [&] { ++completed; });
  Steps(25);
  EXPECT_NEAR(node.GetLocalPosition().x, 5.0f, 1e-3f);
  Steps(25);
  EXPECT_NEAR(node.GetLocalPosition().x, 10.0f, 1e-4f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.CountFor(node), 0u);
}

TEST_F(TweenTest, NewestWinsWhileBothRunAndTheOlderShowsAgainAfter) {
  tweens.MoveLocal(node, {0, 0, 100}, 2.0f);  // long, slow
  Steps(10);                                  // z = 10
  tweens.MoveLocal(node, {0, 5, 10}, 0.2f);   // short: must win while it runs
  EXPECT_EQ(tweens.CountFor(node), 2u);
  Steps(5);
  // The newer move runs from y = 0 to 5 over 10 steps, so half way it stands at 2.5.
  EXPECT_NEAR(node.GetLocalPosition().y, 2.5f, 1e-3f);
  Steps(5);
  EXPECT_EQ(tweens.CountFor(node), 1u);
  // The older tween keeps writing its own track once the newer one ended.
  Steps(1);
  // The older move's clock ran on while it was hidden: 10 + 10 + 1 steps are 0.42 s of 2 s, hence
  // z = 100 * 0.42 / 2 = 21 and not 11.
  EXPECT_NEAR(node.GetLocalPosition().z, 21.0f, 1e-3f);
}

TEST_F(TweenTest, AnOlderTweenEndingNoLaterIsDroppedSoRestartsStayBounded) {
  for (int i = 0; i < 300; ++i) {
    tweens.MoveLocal(node, {static_cast<float>(i), 0, 0}, 0.5f);
    Steps(1);
  }
  // Each restart ends one step later than the one before it, so the older move could never show
  // again and only the last of the 300 stays.
  EXPECT_EQ(tweens.CountFor(node), 1u);
  EXPECT_EQ(tweens.Count(), 1u);
}

TEST_F(TweenTest, RestartsOfUnevenLengthStillKeepOnlyAFewAlive) {
  // A creature picks a new swim target of random length every frame: only tweens ending later
  // than every newer one survive, and those thin out fast.
  Random random(3);
  std::size_t most = 0;
  for (int i = 0; i < 2000; ++i) {
    tweens.MoveLocal(node, {random.Range(-5.0f, 5.0f), 0, 0}, random.Range(0.2f, 2.0f));
    Steps(1);
    most = std::max(most, tweens.CountFor(node));
  }
  EXPECT_LE(most, 12u);
  // The lower bound keeps the test meaningful: a manager that kept just the newest move would pass
  // the upper one.
  EXPECT_GE(most, 2u) << "longer older tweens do survive a while";
  EXPECT_EQ(tweens.Count(), tweens.CountFor(node));
}

TEST_F(TweenTest, OverlapCasesKeepWhatCanStillShow) {
  struct Case {
    const char* name;
    float olderDuration;
    float elapsedBeforeNewer;  // of the older one
    float newerDuration;
    std::size_t alive;
  };
  // What counts is the older move's remaining time against the newer duration: 2.0 - 0.5 leaves
  // 1.5 s, which outlasts 0.5 s, so two stay alive; 1.0 - 0.5 leaves 0.5 s, and a tie drops the
  // older.
  const Case cases[] = {
      {"older ends first", 1.0f, 0.5f, 1.0f, 1},
      {"both end together", 1.0f, 0.5f, 0.5f, 1},
      {"older ends later", 2.0f, 0.5f, 0.5f, 2},
      {"zero-length newer", 1.0f, 0.2f, 0.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A survivor of the previous case would add to this one's count.
    tweens.KillAll(node);
    node.SetLocalPosition({0, 0, 0});
    tweens.MoveLocal(node, {0, 0, 10}, c.olderDuration);
    // Adding a half rounds to the nearest step; a plain cast could turn 24.999 into 24.
    Steps(static_cast<int>(c.elapsedBeforeNewer / 0.02f + 0.5f));
    tweens.MoveLocal(node, {5, 0, 0}, c.newerDuration);
    // Counted before any step, so the drop has to happen inside MoveLocal itself.
    EXPECT_EQ(tweens.CountFor(node), c.alive);
    Steps(1);  // the newer one wins the frame
    if (c.newerDuration > 0.0f) {
      EXPECT_GT(node.GetLocalPosition().x, 0.0f);
    } else {
      EXPECT_FLOAT_EQ(node.GetLocalPosition().x, 5.0f);
    }
  }
}

TEST_F(TweenTest, KillAllStopsWhereItStandsWithoutCompleting) {
  bool completed = false;
  tweens.MoveLocal(node, {10, 0, 0}, 1.0f, Ease::Linear, [&] { completed = true; });
  Steps(10);
  const float x = node.GetLocalPosition().x;
  tweens.KillAll(node);
  // Far more than the 40 steps the move had left, so a move that was still alive would both shift
  // the node and complete.
  Steps(100);
  EXPECT_FLOAT_EQ(node.GetLocalPosition().x, x);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, TweensStopWithGameTimeAndDieWithTheirObject) {
  tweens.MoveLocal(node, {10, 0, 0}, 1.0f);
  world.SetTimeScale(0.0f);
  Steps(10);
  EXPECT_FLOAT_EQ(node.GetLocalPosition().x, 0.0f);
  world.SetTimeScale(1.0f);
  world.Destroy(node.GetObject());
  // The count is read after a step, which gives the world a frame to finish the destruction.
  Steps(1);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, ACompletionMayStartTheNextLeg) {
  int legs = 0;
  // The callback passes itself on by name, and it refers to legs and next by reference, so both
  // must outlive the last step.
  std::function<void()> next = [&] {
    if (++legs < 3) tweens.MoveLocal(node, {0, 0, static_cast<float>(legs)}, 0.1f, Ease::Linear, next);
  };
  tweens.MoveLocal(node, {0, 0, 0.5f}, 0.1f, Ease::Linear, next);
  Steps(20);
  EXPECT_EQ(legs, 3);
  // The completions start moves to z = 1 and z = 2; the third starts none, so the node rests at 2.
  EXPECT_NEAR(node.GetLocalPosition().z, 2.0f, 1e-4f);
}

TEST_F(TweenTest, ANaNMoveIsRefusedAndTheNodeKeepsItsPlace) {
  std::vector<std::string> warnings;
  SetLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float Inf = std::numeric_limits<float>::infinity();
  node.SetLocalPosition({1, 2, 3});
  tweens.MoveLocal(node, {4, 5, 6}, NaN);  // a distance of 0 over a speed of 0
  tweens.MoveLocal(node, {NaN, 0, 0}, 1.0f);
  tweens.MoveLocal(node, {0, Inf, 0}, 1.0f);
  // The sink writes into the local vector, so it is reset before the assertion below can leave the
  // test early.
  SetLogSink({});
  EXPECT_EQ(tweens.CountFor(node), 0u);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("'fish'"), std::string::npos) << warnings[0];
  Steps(5);
  EXPECT_EQ(node.GetLocalPosition(), (Vec3{1, 2, 3}));
}

TEST_F(TweenTest, AnInfiniteDurationHoldsTheNodeUntilKilled) {
  node.SetLocalPosition({1, 0, 0});
  tweens.MoveLocal(node, {9, 0, 0}, std::numeric_limits<float>::infinity());  // a speed of 0
  Steps(50);
  EXPECT_EQ(node.GetLocalPosition(), (Vec3{1, 0, 0}));
  EXPECT_EQ(tweens.CountFor(node), 1u);
  tweens.KillAll(node);
  // A move that was still held would write its old place over this one in the next step.
  node.SetLocalPosition({1, 0, 2});
  Steps(1);
  EXPECT_EQ(node.GetLocalPosition(), (Vec3{1, 0, 2}));
}

// Tracks that end leave their bookkeeping for the next transform to start moving: a reused
// track must belong to its new transform only, legs chained from completion callbacks included.
TEST_F(TweenTest, TracksReusedAfterTheirMovesEndingBelongToTheirNewTransforms) {
  Transform& other = world.CreateObject("crab").GetTransform();
  tweens.MoveLocal(node, {1, 0, 0}, 0.1f);
  tweens.MoveLocal(other, {0, 1, 0}, 0.2f);
  Steps(6);  // the first track ends, then the second
  Steps(6);
  EXPECT_EQ(tweens.Count(), 0u);
  int legs = 0;
  std::function<void()> nextLeg = [&] {
    // The first move goes to y = 1, then legs 1 and 2 lead to y = 2 and y = 3.
    if (++legs < 3) tweens.MoveLocal(other, {0, 1.0f + legs, 0}, 0.1f, Ease::Linear, nextLeg);
  };
  tweens.MoveLocal(other, {0, 1, 0}, 0.1f, Ease::Linear, nextLeg);  // other first this time
  tweens.MoveLocal(node, {2, 0, 0}, 0.5f);
  EXPECT_EQ(tweens.CountFor(other), 1u);
  EXPECT_EQ(tweens.CountFor(node), 1u);
  Steps(30);
  EXPECT_EQ(legs, 3);
  EXPECT_NEAR(node.GetLocalPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(other.GetLocalPosition().y, 3.0f, 1e-4f);
  // The node's moves run along x and the other's along y, so any x here would mean a track had
  // written to the wrong transform.
  EXPECT_NEAR(other.GetLocalPosition().x, 0.0f, 1e-6f);
  EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
}  // namespace Engine
