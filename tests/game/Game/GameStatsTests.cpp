/*
 * Checks the counters that GameStats builds from fired events and the stored wife count. Each test
 * constructs a GameStats before the events it should count, shows players or prey through the
 * entity system, fires events, and steps the host so that the queued events are delivered before
 * the counters are read. The counters depend on each other: showing a player opens a new game,
 * which decides whether a later game over or revive counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "framework/entity/EntityManager.h"
#include "framework/event/EventPool.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIManager.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/HuntingData.h"
#include "game/Entity/PlayerData.h"
#include "game/Entity/PlayerTestWorld.h"
#include "game/Entity/TargetableObject.h"
#include "game/Event/Ad/AdPlayerRelifeEventArgs.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/PlayerEatingEventArgs.h"
#include "game/Event/PlayerUpChangeEventArgs.h"
#include "game/Game/GameStats.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIFormId.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

class GameStatsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.LoadGameData()); }

  // Two steps let the show complete, so the stats know the player on return. Tests compare the
  // returned record with stats.Player() by pointer.
  std::shared_ptr<PlayerData> ShowPlayer(int level) {
    auto data = Testing::ShowTablePlayer(level);
    game.Step(2);
    return data;
  }
  // Looks the prey up by its record's serial id once the show has completed. The cast yields null
  // for an absent or untargetable entity, so the caller asserts on it.
  TargetableObject* ShowPrey() {
    auto data = std::make_shared<HuntingData>(EntityExtension::GenerateSerialId(), 14001, CampType::Enemy);
    EntityExtension::ShowHunting(GameEntry::Entity(), data);
    game.Step(2);
    return dynamic_cast<TargetableObject*>(EntityExtension::GetGameEntity(GameEntry::Entity(), data->Id()));
  }
  void FireEating(const void* sender) {
    auto* e = GameEntry::Event().Acquire<PlayerEatingEventArgs>();
    e->Fill(true, 2, 1);
    GameEntry::Event().Fire(sender, e);
  }

  ::Testing::GameTestHost game;
};

TEST_F(GameStatsTest, CountsGamesPreyFoodLevelUpsRevivesAndWivesFromTheEvents) {
  GameEntry::Setting().SetInt("Setting.WifeCount", 3);  // taken before the run
  GameStats stats(GameEntry::Event(), GameEntry::Setting());
  EXPECT_EQ(stats.Player(), nullptr);

  ShowPlayer(1);
  TargetableObject* prey = ShowPrey();
  ASSERT_NE(prey, nullptr);
  // A blow eats the prey: it announces the meal itself, as the game does.
  prey->ApplyDamage(nullptr, 10, DamageForceType::None, 0.0f);
  // Only the address matters: it is a sender other than the prey, so the meals fired with it count
  // as food.
  const int food = 0;
  FireEating(&food);  // anything else that feeds the creature is food
  FireEating(&food);
  auto* notEating = GameEntry::Event().Acquire<PlayerEatingEventArgs>();
  notEating->Fill(false, 0, 0);  // an eating bar stopped: no meal
  GameEntry::Event().Fire(&food, notEating);
  for (int i = 0; i < 2; ++i)
    GameEntry::Event().Fire(this, GameEntry::Event().Acquire<PlayerUpChangeEventArgs>());
  // Queued ahead of the revive event, as both are delivered by the same Step call below. In the
  // other order the revive would find no lost game to count.
  GameEntry::Event().Fire(nullptr, GameEntry::Event().Acquire<GameOverEventArgs>());
  GameEntry::Event().Fire(
      this, GameEntry::Event().Acquire<GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs>());
  // Raised from the earlier 3, so WivesTaken is 4 - 3 = 1 and not the stored total.
  GameEntry::Setting().SetInt("Setting.WifeCount", 4);
  game.Step(2);

  EXPECT_EQ(stats.Games(), 1);
  EXPECT_EQ(stats.PreyEaten(), 1);
  EXPECT_EQ(stats.FoodEaten(), 2);
  EXPECT_EQ(stats.LevelUps(), 2);
  EXPECT_EQ(stats.Revives(), 1);
  EXPECT_EQ(stats.WivesTaken(), 1);
}

// A revive is counted when it brings back a lost game: a reward arriving in the menu after the
// return, during a running game or a second time for one game over revives nothing.
TEST_F(GameStatsTest, CountsARevivesOnlyForALostGameOnce) {
  GameStats stats(GameEntry::Event(), GameEntry::Setting());
  auto fire = [this](auto* e) {
    GameEntry::Event().Fire(this, e);
    game.Step(2);
  };
  auto revive = [&] {
    fire(GameEntry::Event().Acquire<GameMain::Scripts::Event::Ad::AdPlayerRelifeEventArgs>());
  };
  ShowPlayer(1);
  revive();  // the game runs
  EXPECT_EQ(stats.Revives(), 0);
  fire(GameEntry::Event().Acquire<GameOverEventArgs>());
  revive();
  revive();  // the same game over
  EXPECT_EQ(stats.Revives(), 1);

  GameEntry::Entity().HideAllLoadedEntities();
  ShowPlayer(1);
  fire(GameEntry::Event().Acquire<GameOverEventArgs>());
  // The second game over would allow another revive, but opening the menu gives that lost game up,
  // so the count stays at 1 instead of reaching 2.
  const std::optional<int> menu = UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MenuForm);
  ASSERT_TRUE(menu.has_value());
  game.Step(2);  // back in the menu
  revive();
  EXPECT_EQ(stats.Revives(), 1);
}

TEST_F(GameStatsTest, KeepsTheLastPlayerAfterItIsHiddenUntilTheNextGameShowsOne) {
  GameStats stats(GameEntry::Event(), GameEntry::Setting());
  const std::shared_ptr<PlayerData> first = ShowPlayer(4);
  ASSERT_EQ(stats.Player(), first);
  // Set after the stats took the player, so reading 7 back once the entity is hidden shows that
  // they keep the live record, not a snapshot.
  first->SetSp(7);
  GameEntry::Entity().HideAllLoadedEntities();
  game.Step(2);
  ASSERT_NE(stats.Player(), nullptr);
  EXPECT_EQ(stats.Player()->Level(), 4);
  EXPECT_EQ(stats.Player()->Sp(), 7);

  const std::shared_ptr<PlayerData> second = ShowPlayer(5);
  EXPECT_EQ(stats.Player(), second);
  EXPECT_EQ(stats.Games(), 2);
}

TEST_F(GameStatsTest, CountsAGameOverOncePerGameAndEveryMenuAfterTheFirstAsAReturn) {
  GameStats stats(GameEntry::Event(), GameEntry::Setting());
  auto gameOver = [] { GameEntry::Event().Fire(nullptr, GameEntry::Event().Acquire<GameOverEventArgs>()); };
  // A failing ASSERT in here leaves only the lambda; the test itself carries on.
  auto showMenu = [this] {
    const std::optional<int> menu = UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MenuForm);
    ASSERT_TRUE(menu.has_value());
    game.Step(2);
    ASSERT_TRUE(GameEntry::UI().HasUIForm(*menu));
    GameEntry::UI().CloseUIForm(*menu);
    game.Step(2);
  };
  showMenu();  // the launch
  EXPECT_EQ(stats.ReturnsToMenu(), 0);
  ShowPlayer(1);
  gameOver();  // a death sends the event at once and again when the creature is gone
  gameOver();
  game.Step(2);
  EXPECT_EQ(stats.GameOvers(), 1);
  GameEntry::Entity().HideAllLoadedEntities();
  // Showing a player re-arms the game-over count. Three events are fired in all, two in the first
  // game and one in this one, so GameOvers ends at 2.
  ShowPlayer(1);  // revived: a new game
  gameOver();
  game.Step(2);
  showMenu();
  showMenu();
  EXPECT_EQ(stats.GameOvers(), 2);
  EXPECT_EQ(stats.ReturnsToMenu(), 2);
}

}  // namespace
}  // namespace Zavrin
