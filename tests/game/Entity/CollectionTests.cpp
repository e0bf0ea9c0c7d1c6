// Collection items: where they appear, how they come to rest, the pickup zone, and carrying.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TouchTestKit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Entity/CollectionItem.h"
#include "game/Entity/CollectionItemData.h"
#include "game/Event/ShowPickupBtnEvent.h"

namespace Zavrin {
namespace {

class Collection : public ::testing::Test {
 protected:
  // Gives the item a new serial id, so a test can show several items of one type side by side.
  CollectionItem& ShowItem(int typeId = Testing::TouchTestWorld::ItemType) {
    auto data = std::make_shared<CollectionItemData>(EntityExtension::GenerateSerialId(), typeId);
    return world.Show<CollectionItem>(&EntityExtension::ShowCollectionItem, data);
  }
  /// Steps until the item rests (at most two seconds); true when it did.
  bool SettleDown(const CollectionItem& item) {
    // The body turning kinematic is the sign of rest. It is looked at before stepping, so an item
    // already at rest costs no frame, and an item without a body ends in false.
    for (int frame = 0; frame < 120; ++frame) {
      if (item.Body() != nullptr && item.Body()->IsKinematic()) return true;
      world.Step();
    }
    return false;
  }

  Testing::TouchTestWorld world;
  // Keeps just the flag of each event, plus its sender, so tests can compare the whole sequence of
  // offers and withdrawals. It is declared after the world, so it is created once the world exists
  // and destroyed before it.
  Testing::EventRecorder<ShowPickupBtnEvent, bool> pickupBtn{
      [](const ShowPickupBtnEvent& e) { return e.IsActivePickupBtn; }};
};

TEST_F(Collection, AnItemAppearsInASpawnAreaFallsAndRestsAsAPickupZone) {
  // The first triple is the centre and the second the full size, so x may be 10 ± 3 and z -4 ± 1.
  // Those are the limits checked below.
  world.MakeBornArea({10, 5, -4}, {6, 1, 2});
  world.MakeGround(-2.0f, {10, 0, -4});
  CollectionItem& item = ShowItem();
  // Read before the first step, while the item is still where it was placed.
  const Engine::Vec3 shown = item.GetObject().GetTransform().GetPosition();
  EXPECT_GE(shown.x, 7.0f);
  EXPECT_LE(shown.x, 13.0f);
  EXPECT_GE(shown.z, -5.0f);
  EXPECT_LE(shown.z, -3.0f);
  EXPECT_EQ(item.OrigionParent(), item.GetObject().GetTransform().GetParent());
  ASSERT_NE(item.Body(), nullptr);
  ASSERT_NE(item.Sphere(), nullptr);
  EXPECT_FALSE(item.Body()->IsKinematic()) << "falls first";
  EXPECT_FALSE(item.Sphere()->IsTrigger());

  // Coming to rest switches both parts: the body becomes kinematic, so it stops falling, and the
  // sphere becomes a trigger, which can be entered.
  ASSERT_TRUE(SettleDown(item));
  EXPECT_TRUE(item.Sphere()->IsTrigger());
  EXPECT_TRUE(item.IsGrounded());
  const float restY = item.GetObject().GetTransform().GetPosition().y;
  EXPECT_LT(restY, -1.0f) << "it fell before resting";
  EXPECT_GT(restY, -2.0f) << "it rests on the ground";
}

TEST_F(Collection, AnItemIsNotItsOwnGroundAndKeepsFallingOverNothing) {
  CollectionItem& item = ShowItem();
  // There is no ground in this world. If the item's ground check found its own sphere, the item
  // would freeze where it appeared and the height check below would fail.
  world.Step(30);
  EXPECT_FALSE(item.Body()->IsKinematic());
  EXPECT_FALSE(item.Sphere()->IsTrigger());
  EXPECT_LT(item.GetObject().GetTransform().GetPosition().y, -0.5f);
}

TEST_F(Collection, AnItemRestsOnAnotherItem) {
  world.MakeGround(-2.0f);
  CollectionItem& below = ShowItem();
  ASSERT_TRUE(SettleDown(below));
  CollectionItem& above = ShowItem();
  // Placed just above the resting item instead of being dropped, so two steps are enough. The
  // lower sphere is already a trigger by now, so the ground check has to count triggers as well.
  above.GetObject().GetTransform().SetPosition(below.GetObject().GetTransform().GetPosition() +
                                               Engine::Vec3(0, 0.9f, 0));
  world.Step(2);
  EXPECT_TRUE(above.Body()->IsKinematic());
  EXPECT_TRUE(above.Sphere()->IsTrigger());
}

TEST_F(Collection, AnItemWithoutABodyOrASphereNeverChangesItsState) {
  world.MakeGround(-2.0f);
  CollectionItem& noBody = ShowItem(Testing::TouchTestWorld::ItemWithoutBodyType);
  CollectionItem& noSphere = ShowItem(Testing::TouchTestWorld::ItemWithoutSphereType);
  noBody.GetObject().GetTransform().SetPosition({0, -2, 0});  // in the ground
  world.Step(60);
  EXPECT_EQ(noBody.Body(), nullptr);
  EXPECT_FALSE(noBody.Sphere()->IsTrigger());
  EXPECT_EQ(noSphere.Sphere(), nullptr);
  EXPECT_FALSE(noSphere.Body()->IsKinematic());
  // Calling this directly must cope with a missing part: without a sphere, the body that is there
  // still becomes kinematic.
  noBody.SetPickupState(true);
  noSphere.SetPickupState(true);
  EXPECT_TRUE(noSphere.Body()->IsKinematic());
}

TEST_F(Collection, EnteringAZoneOffersThePickupAndLeavingWithdrawsItUntilSomethingWasCarried) {
  world.MakeGround(-2.0f);
  CollectionItem& item = ShowItem();
  ASSERT_TRUE(SettleDown(item));
  const Engine::Vec3 spot = item.GetObject().GetTransform().GetPosition();
  // Starts ten units away, so that the move to the item is a real entry into the zone.
  Player& player = world.MakePlayer(spot + Engine::Vec3(0, 0, 10));
  world.Step(2);

  world.MoveTo(player.GetObject(), spot);
  EXPECT_EQ(player.CurrentEnterTarget, &item.GetObject().GetTransform());
  EXPECT_EQ(pickupBtn.values, std::vector<bool>{true});
  // The item itself is the sender, not the player who walked in.
  EXPECT_EQ(pickupBtn.senders[0], &item);

  world.MoveTo(player.GetObject(), spot + Engine::Vec3(0, 0, 10));
  EXPECT_EQ(pickupBtn.values, (std::vector<bool>{true, false}));
  EXPECT_EQ(player.CurrentEnterTarget, &item.GetObject().GetTransform()) << "leaving does not clear it";

  // Once something was carried the target stays set, and leaving no longer withdraws the button.
  player.CurrentCollectionTarget = &item.GetObject().GetTransform();
  // Drops the earlier true and false, so the list covers this second visit alone.
  pickupBtn.Clear();
  world.MoveTo(player.GetObject(), spot);
  world.MoveTo(player.GetObject(), spot + Engine::Vec3(0, 0, 10));
  EXPECT_EQ(pickupBtn.values, std::vector<bool>{true});
  // Put back to null so that the check with the monster does not run in the state where something
  // was carried.
  player.CurrentCollectionTarget = nullptr;

  // Nothing but the creature opens the zone.
  pickupBtn.Clear();
  // Approaches from the side opposite to where the player now stands, so the player is not met on
  // the way.
  Engine::Object& monster = world.MakeToucher("Monster", spot + Engine::Vec3(0, 0, -10));
  world.Step(2);
  world.MoveTo(monster, spot);
  EXPECT_TRUE(pickupBtn.values.empty());
}

TEST_F(Collection, ACarriedItemSitsSmallOnTheAnchorAndADroppedOneFallsAndRestsAgain) {
  world.MakeGround(-2.0f);
  CollectionItem& item = ShowItem();
  ASSERT_TRUE(SettleDown(item));
  Engine::Transform& node = item.GetObject().GetTransform();
  Player& player = world.MakePlayer(node.GetPosition() + Engine::Vec3(0, 3, 0));
  Engine::Object& anchor = world.World().CreateObject("Anchor", &player.GetObject());
  anchor.GetTransform().SetLocalPosition({0, 0.5f, 1});

  // CollectionSomething takes no item argument: it works on this target, so the target must be set
  // before the call.
  player.CurrentCollectionTarget = &node;
  player.CollectionSomething(&anchor.GetTransform(), true);
  EXPECT_EQ(node.GetParent(), &anchor.GetTransform());
  EXPECT_EQ(node.GetLocalScale(), Engine::Vec3(0.3f));
  EXPECT_EQ(node.GetLocalPosition(), Engine::Vec3(0.0f));
  EXPECT_TRUE(item.Body()->IsKinematic());
  EXPECT_FALSE(item.Sphere()->IsTrigger()) << "carried items are solid";

  // Carried along, then let go two metres above the ground, away from where it lay.
  world.MoveTo(player.GetObject(), {8, 1.5f, 8}, 5);
  // The item is now a child of the anchor, so it follows the player with no offset.
  EXPECT_EQ(node.GetPosition(), anchor.GetTransform().GetPosition());
  // Kinematic and trigger together is the state of an item at rest. Being carried past the ground
  // must not turn the item back into a pickup zone.
  EXPECT_FALSE(item.Body()->IsKinematic() && item.Sphere()->IsTrigger());
  const Engine::Vec3 letGo = node.GetPosition();
  player.CollectionSomething(nullptr, false);
  // Letting go returns the item to the parent remembered when it was shown. The checks below
  // require that the change of parent keeps its world position, while the scale goes back to 1.
  EXPECT_EQ(node.GetParent(), item.OrigionParent());
  EXPECT_EQ(node.GetLocalScale(), Engine::Vec3(1.0f));
  EXPECT_NEAR(node.GetPosition().x, letGo.x, 1e-4f);
  EXPECT_NEAR(node.GetPosition().y, letGo.y, 1e-4f);
  EXPECT_FALSE(item.Body()->IsKinematic());
  ASSERT_TRUE(SettleDown(item));
  EXPECT_TRUE(item.Sphere()->IsTrigger());
  EXPECT_LT(node.GetPosition().y, letGo.y - 0.5f);
  // The fall has to be straight down, so the item lands below the point where it was let go.
  EXPECT_NEAR(node.GetPosition().x, letGo.x, 0.05f);
}

TEST_F(Collection, APooledItemComesBackFallingAndSolid) {
  world.MakeGround(-2.0f);
  CollectionItem& item = ShowItem();
  ASSERT_TRUE(SettleDown(item));
  // Taken before hiding, because the same object gets a new serial id when it is shown again.
  const int id = item.Id();
  item.HideEntitySafe();
  // The entity has to be gone after this frame; only then can its object be reused for the next
  // item.
  world.Step();
  ASSERT_FALSE(world.Entities().HasEntity(id));
  CollectionItem& again = ShowItem();
  EXPECT_EQ(&again, &item);
  // The object was hidden at rest, kinematic and with a trigger sphere. Showing it must undo both,
  // or it would hang in the air as a pickup zone.
  EXPECT_FALSE(again.Body()->IsKinematic());
  EXPECT_FALSE(again.Sphere()->IsTrigger());
}

TEST(ShippedItems, FifteenDistinctItemsWithABodyAndASphereOnTheItemLayer) {
  ::Testing::GameTestHost game;
  ASSERT_TRUE(game.LoadGameData());
  // Pairs of mesh and colour. Equal looks collapse into one entry, so a size of 15 at the end
  // proves that no two items look alike.
  std::set<std::pair<std::string, std::string>> looks;
  for (int typeId = 13001; typeId <= 13015; ++typeId) {
    auto data = std::make_shared<CollectionItemData>(EntityExtension::GenerateSerialId(), typeId);
    EntityExtension::ShowCollectionItem(GameEntry::Entity(), data);
    // Lets the show request finish before the entity is looked up by its serial id.
    game.Step();
    auto* item =
        dynamic_cast<CollectionItem*>(EntityExtension::GetGameEntity(GameEntry::Entity(), data->Id()));
    ASSERT_NE(item, nullptr) << typeId;
    EXPECT_EQ(item->GetObject().GetLayer(), Engine::Layers::NameToLayer("CollectionItem")) << typeId;
    EXPECT_NE(item->Body(), nullptr) << typeId;
    EXPECT_NE(item->Sphere(), nullptr) << typeId;
    const auto* renderer = item->GetObject().GetComponentInChildren<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << typeId;
    const Engine::Vec4 color = renderer->GetSharedMaterials().at(0)->color;
    // The alpha value is left out, and std::to_string keeps six decimals, so items that differ in
    // nothing but transparency or a tinier colour step count as the same.
    looks.insert({renderer->GetMesh(),
                  std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b)});
  }
  EXPECT_EQ(looks.size(), 15u);
}

}  // namespace
}  // namespace Zavrin
