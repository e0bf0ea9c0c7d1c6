// Monsters: wandering, chasing and striking a stand-in player, the wait between strikes, the
// hit effect of a blow, and leaving when a game ends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CreatureTestWorld.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "framework/event/EventPool.h"
#include "game/Entity/AIUtility.h"
#include "game/Entity/HitEffect.h"
#include "game/Entity/Monster.h"
#include "game/Entity/MonsterAnimation.h"
#include "game/Entity/MonsterMap.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/GameSuccessEventArgs.h"
#include "game/Event/RestartGameEventArgs.h"
#include "game/support/GameEndings.h"

namespace Zavrin {
namespace {

constexpr float Frame = 0.1f;

class MonsterFixture {
 protected:
  Monster& ShowMonster(Engine::Vec3 position = Engine::Vec3(0.0f)) {
    auto data = world.MonsterRecord(position);
    EntityExtension::ShowMonster(world.Entities(), data);
    world.game.Step(1, 0.0f);
    return world.Logic<Monster>(data->Id());
  }
  static Engine::Vec3 PositionOf(const Entity& entity) {
    return entity.GetObject().GetTransform().GetPosition();
  }
  static void Place(Entity& entity, Engine::Vec3 position) {
    entity.GetObject().GetTransform().SetPosition(position);
  }
  std::size_t TweensOn(const Entity& entity) {
    return world.game.World().GetTweens().CountFor(entity.GetObject().GetTransform());
  }

  Testing::CreatureTestWorld world;
};

struct RangeCase {
  float distance;
  bool inBattle;
  bool strikes;
};

class MonsterRange : public MonsterFixture, public ::testing::TestWithParam<RangeCase> {};

// The test row sees within 10 and strikes within 2; both bounds are exclusive.
TEST_P(MonsterRange, DecidesBetweenWanderingChasingAndStriking) {
  const RangeCase c = GetParam();
  Monster& monster = ShowMonster();
  world.ShowPlayer({0.0f, 0.0f, c.distance});
  world.game.Step(1, Frame);
  EXPECT_EQ(monster.IsInBattleState(), c.inBattle);
  const Engine::Vec3 at = PositionOf(monster);
  if (c.strikes) {
    EXPECT_EQ(monster.NextPos(), at) << "a striking monster stands";
    EXPECT_EQ(TweensOn(monster), 0u);
  } else {
    EXPECT_GT(TweensOn(monster), 0u);
  }
  if (c.inBattle) {
    // Upright and facing the player.
    const Engine::Vec3 forward = monster.GetObject().GetTransform().Forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
  }
  if (c.inBattle && !c.strikes) {
    // One unit short of the player, on the monster's side.
    EXPECT_NEAR(monster.NextPos().z, c.distance - 1.0f, 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, MonsterRange,
                         ::testing::Values(RangeCase{10.0f, false, false}, RangeCase{9.9f, true, false},
                                           RangeCase{2.0f, true, false}, RangeCase{1.5f, true, true}));

class MonsterTest : public MonsterFixture, public ::testing::Test {};

TEST_F(MonsterTest, StrikesOnceMoreThanAttackCdHasGatheredThenEveryThreeToAttackCdSeconds) {
  Monster& monster = ShowMonster();
  Testing::StandInPlayer& player = world.ShowPlayer({0.0f, 0.0f, 1.0f});
  int frames = 0;
  while (player.hits.empty() && frames < 100) {
    world.game.Step(1, Frame);
    ++frames;
  }
  // 4 s of the row's AttackCd in frames of 0.1 s: the strike needs more than 4.
  EXPECT_GE(frames, 40);
  EXPECT_LE(frames, 41);
  ASSERT_EQ(player.hits.size(), 1u);
  EXPECT_EQ(player.hits[0], 11) << "a tenth of the impact hp 100, plus one";
  EXPECT_EQ(player.lastAttacker, &monster);
  EXPECT_EQ(player.TargetableData()->HP(), 89);
  const float drawn = monster.CurrentAttackCd();
  EXPECT_GE(drawn, 3.0f);
  EXPECT_LE(drawn, 4.0f);

  frames = 0;
  while (player.hits.size() < 2 && frames < 100) {
    world.game.Step(1, Frame);
    ++frames;
  }
  EXPECT_NEAR(frames * Frame, drawn, Frame + 0.15f);
}

TEST_F(MonsterTest, TheWaitBeforeAStrikeGathersAcrossVisitsAndAcrossLivesOfThePooledObject) {
  Monster& monster = ShowMonster();
  Testing::StandInPlayer& player = world.ShowPlayer({0.0f, 0.0f, 1.0f});
  world.game.Step(20, Frame);  // 2 s close
  Place(player, {0.0f, 0.0f, 60.0f});
  world.game.Step(10, Frame);  // away: nothing gathers
  EXPECT_NEAR(monster.AttackTimer(), 2.0f, 0.05f);
  Place(player, PositionOf(monster) + Engine::Vec3(0.0f, 0.0f, 1.0f));
  world.game.Step(15, Frame);
  EXPECT_TRUE(player.hits.empty());
  const Engine::Vec3 home = PositionOf(monster);

  // A restart hides it; the next show of the same instance keeps what it gathered.
  Framework::EventPool& events = GameEntry::Event();
  events.FireNow(this, events.Acquire<RestartGameEventArgs>());
  world.game.Step(1, 0.0f);
  Monster& again = ShowMonster(home);
  ASSERT_EQ(&again, &monster);
  EXPECT_FLOAT_EQ(again.CurrentAttackCd(), 4.0f) << "the row's AttackCd again";
  world.game.Step(6, Frame);
  EXPECT_EQ(player.hits.size(), 1u);
}

TEST_F(MonsterTest, WalksHomeTheFrameAfterThePlayerEscapesAndThenWandersInsideItsSquare) {
  Monster& monster = ShowMonster({5.0f, 0.0f, 5.0f});
  Testing::StandInPlayer& player = world.ShowPlayer({5.0f, 0.0f, 12.0f});
  world.game.Step(10, Frame);  // chasing
  ASSERT_TRUE(monster.IsInBattleState());
  ASSERT_GT(Engine::Distance(PositionOf(monster), monster.OriginPos()), 1.0f);
  Place(player, {5.0f, 0.0f, 200.0f});
  world.game.Step(1, Frame);
  EXPECT_FALSE(monster.IsInBattleState());
  EXPECT_EQ(monster.NextPos(), monster.OriginPos());
  EXPECT_EQ(monster.OriginPos(), Engine::Vec3(5.0f, 0.0f, 5.0f));

  // Once home (within PatrolMinDeviation 1), each new target lies in the square of side 2 x 10.
  Place(monster, monster.OriginPos());
  for (int i = 0; i < 20; ++i) {
    Place(monster, monster.NextPos());
    world.game.Step(1, Frame);
    const Engine::Vec3 target = monster.NextPos();
    EXPECT_LE(std::abs(target.x - 5.0f), 10.0f);
    EXPECT_LE(std::abs(target.z - 5.0f), 10.0f);
    EXPECT_EQ(target.y, 0.0f);
  }
}

TEST_F(MonsterTest, AChaseHoldsOneWalkHoweverLongThePlayerDrawsNearer) {
  // Each frame's walk is shorter than the last while the player comes closer; the monster
  // keeps only the newest, which is the one that shows.
  Monster& monster = ShowMonster();
  Testing::StandInPlayer& player = world.ShowPlayer({0.0f, 0.0f, 9.5f});
  for (int i = 0; i < 15; ++i) {
    // Held where it stands while the player comes on faster than it walks, so each new walk
    // ends before the one before it would.
    Place(monster, Engine::Vec3(0.0f));
    Place(player, {0.0f, 0.0f, 9.5f - 0.5f * static_cast<float>(i)});
    world.game.Step(1, Frame);
    ASSERT_TRUE(monster.IsInBattleState());
    ASSERT_EQ(TweensOn(monster), 1u) << "frame " << i;
  }
  // Once the walks stop (the player leaves the world), the last walk ends where it was going;
  // the earlier, longer walks toward where the player was do not take over.
  const Engine::Vec3 lastTarget = monster.NextPos();
  world.Entities().HideEntity(player.Id());
  world.game.Step(240, Frame);
  EXPECT_LE(Engine::Distance(PositionOf(monster), lastTarget), 1e-3f);
}

TEST_F(MonsterTest, AFartherPlayerMakesTheWanderSlower) {
  // The walk lasts the distance to the player over the speed, whatever the distance to walk.
  auto moved = [this](Monster& monster, float playerDistance) {
    Testing::StandInPlayer& player = world.ShowPlayer({0.0f, 0.0f, playerDistance});
    const Engine::Vec3 start = PositionOf(monster);
    world.game.Step(1, Frame);
    const float walked = Engine::Distance(PositionOf(monster), start);
    const float toGo = Engine::Distance(monster.NextPos(), start);
    world.Entities().HideEntity(player.Id());
    world.game.Step(1, 0.0f);
    return walked / toGo;
  };
  Monster& monster = ShowMonster();
  const float near = moved(monster, 20.0f);
  Place(monster, Engine::Vec3(0.0f));
  const float far = moved(monster, 100.0f);
  EXPECT_NEAR(near, Frame * 4.0f / 20.0f, 0.01f);
  EXPECT_NEAR(far, Frame * 4.0f / 100.0f, 0.002f);
}

TEST_F(MonsterTest, WithoutAPlayerItStandsStillAndLooksAgainEveryFrame) {
  Monster& monster = ShowMonster({3.0f, 0.0f, 3.0f});
  world.game.Step(10, Frame);
  EXPECT_EQ(PositionOf(monster), Engine::Vec3(3.0f, 0.0f, 3.0f));
  EXPECT_EQ(TweensOn(monster), 0u);
  EXPECT_EQ(world.log.Count(Framework::LogLevel::Error), 0u) << world.Problems();

  // The data node names a player that is not (or no longer) shown: still nothing.
  Testing::StandInPlayer& first = world.ShowPlayer({3.0f, 0.0f, 4.0f});
  world.Entities().HideEntity(first.Id());
  world.game.Step(5, Frame);
  EXPECT_TRUE(first.hits.empty());
  EXPECT_EQ(monster.PlayerEntity(), nullptr);

  // A new player is found as soon as the data node names it.
  Testing::StandInPlayer& second = world.ShowPlayer({3.0f, 0.0f, 8.0f});
  world.game.Step(1, Frame);
  EXPECT_EQ(monster.PlayerEntity(), &second);
  EXPECT_TRUE(monster.IsInBattleState());
}

TEST_F(MonsterTest, ShowPutsItOnTheMonsterLayerAndItsMarkerOnTheMapLayerWithin30) {
  Monster& monster = ShowMonster();
  Engine::Object& root = monster.GetObject();
  const int monsterLayer = Engine::Layers::NameToLayer("Monster");
  const int mapLayer = Engine::Layers::NameToLayer("Map");
  EXPECT_EQ(root.GetLayer(), monsterLayer);
  Engine::Transform* model = root.GetTransform().Find("Model");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetObject().GetLayer(), monsterLayer);
  EXPECT_NE(model->GetObject().GetComponent<MonsterAnimation>(), nullptr);
  ASSERT_NE(monster.Marker(), nullptr);
  Engine::Object& marker = monster.Marker()->GetObject();
  EXPECT_EQ(marker.GetName(), "MonsterMap");
  EXPECT_EQ(marker.GetLayer(), mapLayer);
  for (Engine::Transform* child : marker.GetTransform().GetChildren())
    EXPECT_EQ(child->GetObject().GetLayer(), mapLayer);
  EXPECT_TRUE(marker.IsActiveInHierarchy());
  EXPECT_FLOAT_EQ(monster.Marker()->MaxDistance(), 30.0f);
}

TEST_F(MonsterTest, ABlowShowsTheHitEffectAboveTheMonsterAndKeepsItsHitPoints) {
  Monster& monster = ShowMonster({0.0f, 0.0f, 5.0f});
  Testing::StandInPlayer& player = world.ShowPlayer({0.0f, 0.0f, 3.0f}, false);
  world.game.Step(1, 0.0f);
  AIUtility::PlayerAttack(player, 2.0f, 1.0f, DamageForceType::Back, 5.0f);
  world.game.Step(1, 0.0f);
  ASSERT_EQ(world.CountIn("HitEffect"), 1u) << "one capsule, one blow, one effect";
  auto* effect = world.game.World().FindComponent<HitEffect>();
  ASSERT_NE(effect, nullptr);
  // The shipped capsule is 2.4 high: 0.8 of it above the monster's position.
  const Engine::Vec3 expected = PositionOf(monster) + Engine::Vec3(0.0f, 0.8f * 2.4f, 0.0f);
  EXPECT_NEAR(Engine::Distance(effect->GetObject().GetTransform().GetPosition(), expected), 0.0f, 1e-4f);
  EXPECT_EQ(monster.TargetableData()->HP(), 100);
  EXPECT_FALSE(monster.IsDead());
  EXPECT_TRUE(world.Entities().HasEntity(monster.Id()));
}

TEST_F(MonsterTest, AMonsterShownWithoutMonsterDataSaysSoStandsAndStillLeavesWithTheGame) {
  Testing::StandInPlayer& player = world.ShowPlayer({0.0f, 0.0f, 1.0f});
  auto data = std::make_shared<HuntingData>(EntityExtension::GenerateSerialId(),
                                            Testing::CreatureTestWorld::MonsterId, CampType::Enemy);
  EntityExtension::ShowEntity(world.Entities(), "Monster", "Monster", data);
  world.game.Step(1, 0.0f);
  EXPECT_TRUE(world.log.Contains(Framework::LogLevel::Error, "Monster data is invalid."));
  Monster& monster = world.Logic<Monster>(data->Id());
  world.game.Step(50, Frame);
  EXPECT_EQ(TweensOn(monster), 0u);
  EXPECT_TRUE(player.hits.empty());
  Framework::EventPool& events = GameEntry::Event();
  events.FireNow(this, events.Acquire<GameOverEventArgs>());
  world.game.Step(1, 0.0f);
  EXPECT_FALSE(world.Entities().HasEntity(data->Id()));
}

class MonsterGameEnding : public MonsterFixture, public ::testing::TestWithParam<int> {};

TEST_P(MonsterGameEnding, HidesTheMonsterWithItsMarkerBackUnderIt) {
  // A minimap camera far away pulls the marker to the rim, off the monster.
  Engine::Object& camera = world.game.World().CreateObject("MapCam");
  camera.SetTag("MiniMapCamera");
  camera.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
  Monster& monster = ShowMonster();
  world.game.Step(2, Frame);
  MonsterMap* marker = monster.Marker();
  ASSERT_NE(marker, nullptr);
  ASSERT_EQ(marker->GetObject().GetTransform().GetParent(), nullptr) << "pulled to the rim";

  ::Testing::FireGameEndingTwice(this, GetParam());
  world.game.Step(1, 0.0f);
  EXPECT_FALSE(world.Entities().HasEntity(monster.Id()));
  EXPECT_EQ(marker->GetObject().GetTransform().GetParent(), &monster.GetObject().GetTransform());
  EXPECT_EQ(marker->GetObject().GetTransform().GetLocalPosition(), Engine::Vec3(0.0f));
  EXPECT_EQ(world.log.Count(Framework::LogLevel::Error), 0u) << world.Problems();
}

INSTANTIATE_TEST_SUITE_P(OverSuccessRestart, MonsterGameEnding,
                         ::testing::Range(0, ::Testing::GameEndingCount));

}  // namespace
}  // namespace Zavrin
