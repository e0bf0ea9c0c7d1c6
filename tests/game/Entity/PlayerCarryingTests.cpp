// The pickup button picking up, switching and dropping items, and the wife button.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PlayerTestWorld.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "framework/setting/SettingManager.h"
#include "game/Entity/CollectionItem.h"
#include "game/Entity/CollectionItemData.h"
#include "game/Entity/Wife.h"
#include "game/Entity/WifeData.h"
#include "game/Event/PlayerSkill1EventArgs.h"
#include "game/Event/PlayerSkill3EventArgs.h"
#include "game/Event/RestartGameEventArgs.h"
#include "game/Event/ShowPickupBtnEvent.h"

namespace Zavrin {
namespace {

// Items and wives are never touched physically here. The tests set CurrentEnterTarget and
// CurrentWife by hand, then press a button and look at the parenting, the flags and the log.
class PlayerCarrying : public ::testing::Test {
 protected:
  PlayerCarrying() {
    GameEntry::Event().Subscribe(ShowPickupBtnEvent::EventId, this, &PlayerCarrying::OnPickupBtn);
    player = &world.Show(1, Engine::Vec3(0.0f, 10.0f, 0.0f));  // far above the items
  }
  ~PlayerCarrying() override {
    // The subscription holds a pointer to this fixture, so it must go before the fixture does. The
    // world is a member and is destroyed only after this body, so the event manager is still
    // there.
    GameEntry::Event().Unsubscribe(ShowPickupBtnEvent::EventId, this, &PlayerCarrying::OnPickupBtn);
  }
  void OnPickupBtn(const void* sender, const Framework::GameEventArgs& e) {
    // Keeps only the events sent by the creature under test, in order of arrival.
    if (sender == player) buttonStates.push_back(static_cast<const ShowPickupBtnEvent&>(e).IsActivePickupBtn);
  }

  /// A collection item entity lying on the map, under its group's node.
  Engine::Transform& ShowItem() {
    auto data = std::make_shared<CollectionItemData>(EntityExtension::GenerateSerialId(), 13001);
    EntityExtension::ShowCollectionItem(GameEntry::Entity(), data);
    // The entity can be looked up by its id only after a step has shown it.
    world.game.Step();
    Framework::Entity* entity = GameEntry::Entity().GetEntity(data->Id());
    EXPECT_NE(entity, nullptr);
    return entity->GetObject().GetTransform();
  }
  void PressPickup() { world.Press<PlayerSkill1EventArgs>(); }
  // Carried means hanging from the creature's anchor, shrunk to 0.3 and centred on it. The
  // comparisons are exact because these values are assigned, not computed.
  bool Carried(const Engine::Transform& item) const {
    return item.GetParent() == player->CollectionParent() && item.GetLocalScale() == Engine::Vec3(0.3f) &&
           item.GetLocalPosition() == Engine::Vec3(0.0f);
  }
  // Free means back under the parent the item's own logic remembers, at full scale. Where it lies
  // is not checked.
  bool Free(const Engine::Transform& item) const {
    const auto* logic = item.GetObject().GetComponent<CollectionItem>();
    return item.GetParent() == logic->OrigionParent() && item.GetLocalScale() == Engine::Vec3(1.0f);
  }

  Testing::PlayerTestWorld world;
  Player* player = nullptr;
  std::vector<bool> buttonStates;
};

TEST_F(PlayerCarrying, PickUpSwitchReTakeAndDrop) {
  Engine::Transform& first = ShowItem();
  Engine::Transform& second = ShowItem();

  player->CurrentEnterTarget = &first;  // as the item does when the creature enters its zone
  PressPickup();
  EXPECT_TRUE(player->IsPickupItem());
  EXPECT_TRUE(Carried(first));
  EXPECT_EQ(first.GetLocalRotation(), Engine::QuatIdentity);
  // Kinematic, so that physics does not pull the item off the anchor while it is carried.
  EXPECT_TRUE(first.GetObject().GetComponent<Engine::Rigidbody>()->IsKinematic());
  EXPECT_EQ(player->CurrentCollectionTarget, &first);
  // Picking up moves the item from the enter target to the collection target. With the enter
  // target empty, another press would drop it.
  EXPECT_EQ(player->CurrentEnterTarget, nullptr);
  EXPECT_TRUE(world.sink.Contains(Framework::LogLevel::Info, "捡起"));

  player->CurrentEnterTarget = &second;
  PressPickup();
  // A single press does both halves of the switch: the old item goes back to its parent and the
  // new one takes its place on the anchor.
  EXPECT_TRUE(Free(first));
  EXPECT_TRUE(Carried(second));
  EXPECT_EQ(player->CurrentEnterTarget, &second);  // kept: the next press switches again
  EXPECT_TRUE(world.sink.Contains(Framework::LogLevel::Info, "切换"));

  // The sink still holds the message of the previous switch, which would satisfy the next check by
  // itself.
  world.sink.Clear();
  PressPickup();  // drops and re-takes the same item
  EXPECT_TRUE(Carried(second));
  EXPECT_TRUE(world.sink.Contains(Framework::LogLevel::Info, "切换"));

  // As if the creature had left the item's zone: carrying something with no enter target is what
  // turns a press into a drop.
  player->CurrentEnterTarget = nullptr;
  PressPickup();
  EXPECT_FALSE(player->IsPickupItem());
  EXPECT_TRUE(Free(second));
  EXPECT_EQ(player->CurrentCollectionTarget, &second);  // left set after a drop
  EXPECT_TRUE(world.sink.Contains(Framework::LogLevel::Info, "放下"));
  world.game.Step();
  // Four presses gave exactly one button event from the creature, and it carried false. The step
  // before lets queued events arrive.
  EXPECT_EQ(buttonStates, std::vector<bool>{false});
}

TEST_F(PlayerCarrying, APressWithNothingAroundWarnsAndTheNextOneDrops) {
  // The carrying flag flips even though there is no item to attach. That is why the second press
  // takes the drop branch and warns in the same way.
  PressPickup();
  EXPECT_TRUE(player->IsPickupItem());
  EXPECT_TRUE(world.sink.Contains(Framework::LogLevel::Warning, "CurrentCollectionTarget is null."));
  EXPECT_TRUE(world.sink.Contains(Framework::LogLevel::Info, "捡起"));
  // Cleared so that the second warning has to come from the second press.
  world.sink.Clear();
  PressPickup();
  EXPECT_FALSE(player->IsPickupItem());
  EXPECT_TRUE(world.sink.Contains(Framework::LogLevel::Warning, "CurrentCollectionTarget is null."));
  EXPECT_TRUE(world.sink.Contains(Framework::LogLevel::Info, "放下"));
}

TEST_F(PlayerCarrying, ACreatureLeavingTheMapPutsTheCarriedItemBack) {
  Engine::Transform& item = ShowItem();
  player->CurrentEnterTarget = &item;
  PressPickup();
  ASSERT_TRUE(Carried(item));
  world.Press<RestartGameEventArgs>();
  EXPECT_FALSE(world.IsShown());
  // The item must outlive the creature's stay: left on the anchor, it would remain attached to a
  // hidden creature and keep its 0.3 scale.
  EXPECT_TRUE(Free(item));
}

TEST_F(PlayerCarrying, TheWifeButtonMarriesTheTouchedWifeOnly) {
  // The fixture has already shown a creature; it has to leave before another one is shown, and
  // from here on only creature is used.
  world.player->HideEntitySafe();
  world.game.Step();
  Player& creature = world.Show(10);
  world.Press<PlayerSkill3EventArgs>();  // nobody touched
  EXPECT_EQ(GameEntry::Setting().GetInt("Setting.WifeCount"), 0);

  auto data = std::make_shared<WifeData>(EntityExtension::GenerateSerialId(), 1101);
  EntityExtension::ShowWife(GameEntry::Entity(), data);
  world.game.Step();
  auto* wife = GameEntry::Entity().GetEntity(data->Id())->GetObject().GetComponent<Wife>();
  ASSERT_NE(wife, nullptr);
  creature.CurrentWife = wife;  // as she does when the creature enters her zone
  world.Press<PlayerSkill3EventArgs>();
  // Marrying changes two places, the flag in the wife's data and the saved count, so both are
  // checked.
  EXPECT_TRUE(data->IsFamily);
  EXPECT_EQ(GameEntry::Setting().GetInt("Setting.WifeCount"), 1);

  // A wife who left the map while touched is no one's to marry.
  auto gone = std::make_shared<WifeData>(EntityExtension::GenerateSerialId(), 1101);
  EntityExtension::ShowWife(GameEntry::Entity(), gone);
  world.game.Step();
  creature.CurrentWife = GameEntry::Entity().GetEntity(gone->Id())->GetObject().GetComponent<Wife>();
  // The test leaves CurrentWife pointing at her, so a non-null pointer alone must not be enough to
  // marry.
  creature.CurrentWife->HideEntitySafe();
  world.game.Step();
  world.Press<PlayerSkill3EventArgs>();
  EXPECT_FALSE(gone->IsFamily);
  // Still 1 from the first wife; a marriage to the absent one would make it 2.
  EXPECT_EQ(GameEntry::Setting().GetInt("Setting.WifeCount"), 1);
}

}  // namespace
}  // namespace Zavrin
