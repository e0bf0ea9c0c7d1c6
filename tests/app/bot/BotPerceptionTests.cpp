/*
 * Checks what BotPerception writes into a BotSituation for a live game, and that Bot turns such a
 * view into stick movement. The fixture builds one small world; the tests then change it through
 * events or form operations and look again into the same situation. Fired events are given two
 * game steps before the next look, while a form operation is checked at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/bot/Bot.h"
#include "app/bot/BotPerception.h"
#include "engine/core/Object.h"
#include "engine/ui/VirtualJoystick.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventPool.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DRMonster.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/Entity/CollectionItemData.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/HuntingData.h"
#include "game/Entity/MonsterData.h"
#include "game/Entity/PlayerData.h"
#include "game/Entity/PlayerTestWorld.h"
#include "game/Entity/WifeData.h"
#include "game/Event/PlayerEatingEventArgs.h"
#include "game/Event/ShowAttackBtnEvent.h"
#include "game/UI/UGuiForm.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIFormId.h"
#include "game/support/GameTestHost.h"

namespace Zavrin::App {
namespace {

/// The shipped HUD open over a hand-filled world: the creature at level 2, one prey, one
/// monster, one item, a wife candidate and a wife already of the family.
class BotPerceptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test looks at a half-built
    // world.
    ASSERT_TRUE(game.LoadGameData());
    GameEntry::DataNode().SetData("GameMode", 1);  // as the menu leaves it
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GameForm);
    Framework::EntityManager& entities = GameEntry::Entity();
    player = Testing::ShowTablePlayer(2);
    ASSERT_NE(player, nullptr);
    // Has to come before ShowMonster below, so that the id is there from the monster's first
    // frame.
    GameEntry::DataNode().SetData("PlayerId", player->Id());  // monsters look for it
    EntityExtension::ShowHunting(
        entities, std::make_shared<HuntingData>(EntityExtension::GenerateSerialId(), 14001, CampType::Enemy));
    // The table row is dereferenced directly, so 10003 must exist in the loaded monster table.
    EntityExtension::ShowMonster(entities,
                                 std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(),
                                                               *DataTableUtility::GetData<DRMonster>(10003)));
    EntityExtension::ShowCollectionItem(
        entities, std::make_shared<CollectionItemData>(EntityExtension::GenerateSerialId(), 13001));
    EntityExtension::ShowWife(entities,
                              std::make_shared<WifeData>(EntityExtension::GenerateSerialId(), 1101));
    // Uses the same type id as the candidate above, so the family flag is what sets the two wives
    // apart.
    auto family = std::make_shared<WifeData>(EntityExtension::GenerateSerialId(), 1101);
    family->IsFamily = true;
    EntityExtension::ShowWife(entities, family);
    // Gives the form and the entities a few frames to come up before a test looks at them.
    game.Step(3);
  }

  // The entity is dereferenced unchecked, so the id must belong to one that is currently shown.
  Engine::Vec3 PositionOf(int entityId) {
    return EntityExtension::GetGameEntity(GameEntry::Entity(), entityId)->GetTransform().GetPosition();
  }

  ::Testing::GameTestHost game;
  std::shared_ptr<PlayerData> player;
};

TEST_F(BotPerceptionTest, SeesTheHudTheCreatureAndWhereThingsAre) {
  BotPerception perception(game.Host());
  BotSituation s;
  perception.Look(s);

  EXPECT_TRUE(s.gameFormOpen);
  EXPECT_FALSE(s.menuOpen || s.levelOpen || s.gameOverDialogOpen || s.resultOpen);
  EXPECT_TRUE(s.joystickFound);
  EXPECT_NE(perception.Joystick(), nullptr);
  EXPECT_FALSE(s.attackLit) << "the HUD opens with its buttons off";
  EXPECT_FALSE(s.eating);

  ASSERT_TRUE(s.hasPlayer);
  EXPECT_EQ(s.playerId, player->Id());
  EXPECT_EQ(s.level, 2);
  EXPECT_EQ(s.hp, player->HP());
  EXPECT_EQ(s.maxHp, player->MaxHP());
  EXPECT_GT(s.maxHp, 0);
  EXPECT_EQ(s.sp, player->Sp());
  // Exact equality works because no step runs between the look and this comparison, so nothing has
  // moved.
  EXPECT_EQ(s.playerPosition, PositionOf(player->Id()));
  EXPECT_FALSE(s.mayTakeWife) << "no allowance below level 10";

  // Indexing a map creates a missing entry as 0, so a kind that was never seen, such as Food,
  // still compares correctly.
  std::map<BotTargetKind, int> kinds;
  // Only the first targetCount entries are read; the count, not the container, bounds the valid
  // targets.
  for (std::size_t i = 0; i < s.targetCount; ++i) {
    ++kinds[s.targets[i].kind];
    EXPECT_EQ(s.targets[i].position, PositionOf(s.targets[i].id));
  }
  EXPECT_EQ(kinds[BotTargetKind::Prey], 1);
  EXPECT_EQ(kinds[BotTargetKind::Item], 1);
  EXPECT_EQ(kinds[BotTargetKind::Wife], 1) << "a wife of the family is no target";
  EXPECT_EQ(kinds[BotTargetKind::Food], 0);
  // Monsters have a count of their own: prey, item and candidate make three targets, and the
  // monster adds none.
  EXPECT_EQ(s.monsterCount, 1u);
}

TEST_F(BotPerceptionTest, SeesTheAttackButtonLightAndTheControlsGoWhileEating) {
  BotPerception perception(game.Host());
  BotSituation s;
  auto* attack = GameEntry::Event().Acquire<ShowAttackBtnEvent>();
  attack->IsActiveBtn = true;
  GameEntry::Event().Fire(this, attack);
  game.Step(2);
  perception.Look(s);
  EXPECT_TRUE(s.attackLit);

  auto* eating = GameEntry::Event().Acquire<PlayerEatingEventArgs>();
  eating->Fill(true, 3, 20);
  GameEntry::Event().Fire(this, eating);
  game.Step(2);
  // The situation still holds attackLit as true from the look before, so this also shows that a
  // look clears old values.
  perception.Look(s);
  EXPECT_TRUE(s.eating);
  EXPECT_FALSE(s.attackLit) << "the controls are hidden while the bar fills";
}

TEST_F(BotPerceptionTest, SeesTheTutorialPanelUntilItIsClosed) {
  BotPerception perception(game.Host());
  BotSituation s;
  perception.Look(s);
  EXPECT_TRUE(s.tutorialOpen) << "a first game shows the tutorial";
  ASSERT_TRUE(
      UIExtension::GetUIForm(GameEntry::UI(), UIFormId::GameForm)->CallOperation("OnNewGuideCloseBtnClick"));
  // No game step runs after the close, so the panel must be gone as soon as the operation returns.
  perception.Look(s);
  EXPECT_FALSE(s.tutorialOpen);
}

TEST_F(BotPerceptionTest, TheBotHoldsTheHudStickTowardATarget) {
  // Past the tutorial, which a player closes first.
  ASSERT_TRUE(
      UIExtension::GetUIForm(GameEntry::UI(), UIFormId::GameForm)->CallOperation("OnNewGuideCloseBtnClick"));
  Bot bot(game.Host(), BotSettings{});
  // This single call has to look, choose a target and move the stick, since the game is never
  // stepped afterwards.
  bot.BeforeStep();
  ASSERT_NE(bot.Brain().CurrentTarget(), nullptr);
  const Engine::VirtualJoystick* stick = nullptr;
  game.Host().World().ForEachObject(false, [&](const Engine::Object& o) {
    if (auto* found = o.GetComponent<Engine::VirtualJoystick>()) stick = found;
    // True asks for the next object, so the walk ends at the first joystick found; without one,
    // stick stays null and the assertion below stops the test.
    return stick == nullptr;
  });
  ASSERT_NE(stick, nullptr);
  // Only the sign is checked, because how far the stick is pushed depends on where the chosen
  // target lies.
  EXPECT_GT(stick->GetAxes().y, 0.0f) << "drives";
  // Prey, item and wife candidate; the monster and the family wife are left out.
  EXPECT_EQ(bot.Situation().targetCount, 3u);
}

}  // namespace
}  // namespace Zavrin::App
