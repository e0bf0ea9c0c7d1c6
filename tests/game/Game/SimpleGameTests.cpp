#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "game/Entity/PlayerData.h"
#include "game/Entity/WifeData.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Game/SimpleGame.h"
#include "game/Game/SpawnTestWorld.h"

namespace Zavrin {
namespace {

using Framework::LogLevel;
using Testing::SpawnTestWorld;

// Runs the mode for `frames` frames, stepping the world after each so the requests come back.
void RunFrames(SpawnTestWorld& world, SimpleGame& game, int frames) {
  for (int i = 0; i < frames; ++i) {
    game.Update(1.0f / 60.0f, 1.0f / 60.0f);
    world.game.Step();
  }
}

// Over many games the drawn counts and kinds stay inside their ranges, both ends of each kind
// range come up, and each frame adds at most one entity of each kind until the count is reached.
TEST(SimpleGameTests, CountsAndKindsAreDrawnFromTheirRanges) {
  SpawnTestWorld world;
  std::set<int> items, prey, monsters;
  for (int seed = 1; seed <= 12; ++seed) {
    world.requests.clear();
    GameEntry::World().GetRandom().SetSeed(static_cast<std::uint64_t>(seed));
    SimpleGame game;
    game.Initialize();
    world.game.Step();
    EXPECT_GE(game.MaxCollectionCount(), 30);
    EXPECT_LE(game.MaxCollectionCount(), 59);
    EXPECT_GE(game.MaxHuntingCount(), 30);
    EXPECT_LE(game.MaxHuntingCount(), 59);
    EXPECT_GE(game.MaxMonsterCount(), 6);
    EXPECT_LE(game.MaxMonsterCount(), 14);
    EXPECT_EQ(game.MaxWifeCount(), 9);

    RunFrames(world, game, 1);
    EXPECT_EQ(world.InGroup("CollectionItem").size(), 1u);
    EXPECT_EQ(world.InGroup("Monster").size(), 2u);  // one prey and one monster
    EXPECT_EQ(world.InGroup("Wife").size(), 1u);

    RunFrames(world, game, 69);
    EXPECT_EQ(game.CollectionCount(), game.MaxCollectionCount());
    EXPECT_EQ(game.HuntingCount(), game.MaxHuntingCount());
    EXPECT_EQ(game.MonsterCount(), game.MaxMonsterCount());
    EXPECT_EQ(game.WifeCount(), 9);
    EXPECT_EQ(static_cast<int>(world.InGroup("CollectionItem").size()), game.MaxCollectionCount());
    EXPECT_EQ(static_cast<int>(world.InGroup("Monster").size()),
              game.MaxHuntingCount() + game.MaxMonsterCount());
    EXPECT_EQ(world.InGroup("Wife").size(), 9u);
    for (const auto& r : world.InGroup("CollectionItem")) items.insert(r.data->TypeId());
    for (const auto& r : world.InGroup("Monster")) {
      (r.data->TypeId() >= 14000 ? prey : monsters).insert(r.data->TypeId());
    }
    game.Shutdown();
  }
  EXPECT_EQ(*items.begin(), 13001);
  EXPECT_EQ(*items.rbegin(), 13015);
  EXPECT_EQ(*prey.begin(), 14001);
  EXPECT_EQ(*prey.rbegin(), 14006);
  EXPECT_EQ(monsters, (std::set<int>{10003, 10004, 10005}));
  EXPECT_FALSE(world.log.ContainsText("Can not load monster"));
}

// The first "Setting.WifeCount" wives of the nine come back as family, however large the family.
TEST(SimpleGameTests, TheStoredFamilySizeDecidesWhichWivesAreFamily) {
  struct Case {
    int stored;  // -1: nothing stored
    int family;
  };
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{3, 3}, Case{9, 9}, Case{12, 9}}) {
    SCOPED_TRACE(c.stored);
    SpawnTestWorld world;
    if (c.stored >= 0) GameEntry::Setting().SetInt("Setting.WifeCount", c.stored);
    SimpleGame game;
    game.Initialize();
    RunFrames(world, game, 12);
    const auto wives = world.InGroup("Wife");
    ASSERT_EQ(wives.size(), 9u);
    for (std::size_t i = 0; i < wives.size(); ++i) {
      const auto wife = std::dynamic_pointer_cast<WifeData>(wives[i].data);
      ASSERT_NE(wife, nullptr);
      EXPECT_EQ(wife->TypeId(), 1101);
      EXPECT_EQ(wife->IsFamily, static_cast<int>(i) < c.family) << "wife " << i;
    }
    game.Shutdown();
  }
}

// The player is asked for first, at the start point, with the stored level, and its id is
// published for the monsters; the minimap camera's id is the next one.
TEST(SimpleGameTests, ThePlayerStartsAtTheStartPointWithTheStoredLevel) {
  for (const int level : {0, 7}) {  // 0: nothing stored, the first level
    SCOPED_TRACE(level);
    SpawnTestWorld world;
    if (level > 0) GameEntry::Setting().SetInt("Setting.PlayerLevel", level);
    SimpleGame game;
    game.Initialize();
    world.game.Step();
    const auto players = world.InGroup("Player");
    ASSERT_EQ(players.size(), 1u);
    const auto player = std::dynamic_pointer_cast<PlayerData>(players[0].data);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Level(), level > 0 ? level : 1);
    EXPECT_EQ(player->Position, Engine::Vec3(0.0f, 2.8f, 0.0f));
    EXPECT_EQ(player->Id(), game.PlayerEntityId());
    EXPECT_EQ(game.MapEntityId(), game.PlayerEntityId() - 1);
    EXPECT_EQ(GameEntry::DataNode().GetData("PlayerId"), game.PlayerEntityId());
    // The player could not be shown, so neither is the minimap camera that follows it.
    EXPECT_TRUE(world.InGroup("MapCamera").empty());
    EXPECT_TRUE(world.log.ContainsText("Show entity failure with error message '"));
    game.Shutdown();
  }
}

// A game-over event stops the mode's count where it stands; the main procedure stops calling
// Update on the flag. After Shutdown the mode hears nothing more.
TEST(SimpleGameTests, GameOverIsNotedAndShutdownStopsListening) {
  SpawnTestWorld world;
  SimpleGame game;
  game.Initialize();
  RunFrames(world, game, 2);
  EXPECT_FALSE(game.GameOver);
  GameEntry::Event().Fire(nullptr, GameEntry::Event().Acquire<GameOverEventArgs>());
  world.game.Step();
  EXPECT_TRUE(game.GameOver);
  EXPECT_FALSE(game.GameSucceed);

  SimpleGame next;
  next.Initialize();
  next.Shutdown();
  GameEntry::Event().Fire(nullptr, GameEntry::Event().Acquire<GameOverEventArgs>());
  world.game.Step();
  EXPECT_FALSE(next.GameOver);
  game.Shutdown();
  EXPECT_EQ(world.log.Count(LogLevel::Error), 0u);
}

// A monster id without a row is named in a warning and shows nothing, instead of a show built
// from a missing row.
TEST(SimpleGameTests, AMonsterWithoutARowIsRefusedWithAWarning) {
  SpawnTestWorld world;
  SimpleGame game;
  game.Initialize();
  world.game.Step();
  world.requests.clear();
  game.GenerateMonster(10006);
  world.game.Step();
  EXPECT_TRUE(world.InGroup("Monster").empty());
  EXPECT_TRUE(world.log.Contains(LogLevel::Warning, "Can not load monster id '10006' from data table."));
  game.GenerateMonster(10004);
  world.game.Step();
  ASSERT_EQ(world.InGroup("Monster").size(), 1u);
  EXPECT_EQ(world.InGroup("Monster")[0].data->TypeId(), 10004);
  game.Shutdown();
}

}  // namespace
}  // namespace Zavrin
