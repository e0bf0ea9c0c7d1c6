/*
 * Builds the run summary from a loaded game and compares it with the live player, the entity
 * groups and the game counters. GameStats collects counts while the game runs, and SummaryWriter
 * reads it together with the host when Build is called. The same counter object is used again once
 * the world is emptied, to show which values outlast the entities.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/run/SummaryWriter.h"
#include "framework/entity/EntityManager.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/HuntingData.h"
#include "game/Entity/PlayerData.h"
#include "game/Entity/PlayerTestWorld.h"
#include "game/Event/PlayerUpChangeEventArgs.h"
#include "game/Game/GameStats.h"
#include "game/support/GameTestHost.h"

namespace Zavrin::App {
namespace {

using Json = SummaryWriter::Json;

TEST(SummaryWriterGame, TellsThePlayerTheEntitiesPerGroupAndTheGameCountsWithTheirTypes) {
  ::Testing::GameTestHost game;
  ASSERT_TRUE(game.LoadGameData());
  // Created before anything happens in the game, because the counts checked below come from what
  // it sees from here on.
  GameStats stats(GameEntry::Event(), GameEntry::Setting());
  auto player = Testing::ShowTablePlayer(3);
  ASSERT_NE(player, nullptr);
  for (int i = 0; i < 2; ++i) {
    EntityExtension::ShowHunting(
        GameEntry::Entity(),
        std::make_shared<HuntingData>(EntityExtension::GenerateSerialId(), 14001 + i, CampType::Enemy));
  }
  // The level-up is announced by hand, with no real gain of a level: levelUps becomes 1 while the
  // player stays at level 3.
  GameEntry::Event().Fire(this, GameEntry::Event().Acquire<PlayerUpChangeEventArgs>());
  game.Step(3);
  // Set after the last step, so the 12 expected below shows that Build reads the player as it is
  // at that moment.
  player->SetExp(12);

  const Json summary = SummaryWriter(game.Host(), &stats).Build();
  const Json& p = summary["player"];
  ASSERT_TRUE(p.is_object()) << summary.dump();
  EXPECT_EQ(p["level"], 3);
  EXPECT_EQ(p["exp"], 12);
  EXPECT_EQ(p["hp"], player->HP());
  EXPECT_EQ(p["maxHp"], player->MaxHP());
  EXPECT_EQ(p["sp"], player->Sp());
  EXPECT_EQ(p["maxSp"], player->MaxSp());
  EXPECT_EQ(p["maxExp"], player->MaxExp());
  for (const char* key : {"level", "hp", "maxHp", "sp", "maxSp", "exp", "maxExp"})
    EXPECT_TRUE(p[key].is_number_integer()) << key;

  const Json& entities = summary["entities"];
  EXPECT_EQ(entities["Player"], 1);
  EXPECT_EQ(entities["Monster"], 2);
  EXPECT_EQ(entities["Wife"], 0) << "every group of the game is listed, empty ones too";
  for (const char* group :
       {"Player", "Monster", "Wife", "CollectionItem", "FastFood", "MapCamera", "HitEffect"})
    EXPECT_TRUE(entities[group].is_number_integer()) << group;

  EXPECT_EQ(summary["games"], 1);
  EXPECT_EQ(summary["levelUps"], 1);
  for (const char* key :
       {"games", "revives", "gameOvers", "returnsToMenu", "preyEaten", "foodEaten", "wivesTaken", "levelUps"})
    EXPECT_TRUE(summary[key].is_number_integer()) << key;

  // After the game the player is gone from the world; the summary still tells where it got.
  GameEntry::Entity().HideAllLoadedEntities();
  game.Step(2);
  const Json after = SummaryWriter(game.Host(), &stats).Build();
  // The Player group is empty by now, so the level can only come from what the counter kept.
  EXPECT_EQ(after["player"]["level"], 3);
  EXPECT_EQ(after["entities"]["Player"], 0);
  // Without a counter there is no last player to tell.
  EXPECT_TRUE(SummaryWriter(game.Host()).Build()["player"].is_null());
}

}  // namespace
}  // namespace Zavrin::App
