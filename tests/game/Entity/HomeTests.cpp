// The home doors: the creature passing a door is sent to its destination, the home pointer
// switches and the process remembers whether the creature is inside.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchTestKit.h"
#include "game/Entity/HomeEntry.h"
#include "game/Entity/Player.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/ShowHomeUiEventArgs.h"

namespace Zavrin {
namespace {

// Checks doors that teleport the creature and record whether it is in the home room. Entering a
// door's trigger moves the creature to toPoint, sets the static flag HomeEntry::IsEnterRoom and
// sends a ShowHomeUiEventArgs event for the pointer. The door's isHideHomeIcon decides the
// direction: true marks the way in and hides the pointer, false the way out and shows it again.
// The tests build doors from JSON, move bodies into them and read the position, the flag and the
// recorded events.
class Home : public ::testing::Test {
 protected:
  // The flag is static and outlives a test, so it is cleared before and after each one; otherwise
  // the result would depend on the order of the tests.
  Home() { HomeEntry::IsEnterRoom = false; }
  ~Home() override { HomeEntry::IsEnterRoom = false; }

  HomeEntry& Door(const Engine::Vec3& position, const std::string& fields) {
    Engine::Object* door = world.Build(R"({ "name": "Door", "components": [
        { "type": "BoxCollider", "size": [2, 3, 1], "isTrigger": true },
        { "type": "HomeEntry", )" + fields +
                                       " } ] }");
    door->GetTransform().SetPosition(position);
    return *door->GetComponent<HomeEntry>();
  }

  Testing::TouchTestWorld world;
  Testing::EventRecorder<ShowHomeUiEventArgs, bool> pointer{
      [](const ShowHomeUiEventArgs& e) { return e.IsActive; }};
};

TEST_F(Home, PassingTheDoorsInAndOutTeleportsSwitchesThePointerAndTheRoomFlag) {
  HomeEntry& in = Door({0, 0, 0}, R"("toPoint": [0, 20, 100], "isHideHomeIcon": true)");
  // Without isHideHomeIcon the field is false, which makes this the way out.
  HomeEntry& out = Door({30, 0, 0}, R"("toPoint": [5, 1, -5])");
  EXPECT_TRUE(in.IsHideHomeIcon());
  EXPECT_FALSE(out.IsHideHomeIcon());
  Player& creature = world.MakePlayer({0, 0, -10});
  Engine::Transform& body = creature.GetObject().GetTransform();
  world.Step(2);

  world.MoveTo(creature.GetObject(), {0, 0, 0});
  EXPECT_TRUE(HomeEntry::IsEnterRoom);
  EXPECT_EQ(body.GetPosition(), Engine::Vec3(0, 20, 100));
  EXPECT_EQ(pointer.values, std::vector<bool>{false});
  EXPECT_EQ(pointer.senders[0], &in);
  // The height limit follows the room flag: the destination lies at height 20 inside the room, and
  // the outside limit returns with the second door.
  EXPECT_FLOAT_EQ(Player::Ceiling(), Player::HomeRoomCeiling);

  // Losing the game inside does not take the creature out of the room.
  GameEntry::Event().Fire(nullptr, GameEntry::Event().Acquire<GameOverEventArgs>());
  // Gives the queued event time to be delivered before the flag is read.
  world.Step(2);
  EXPECT_TRUE(HomeEntry::IsEnterRoom);

  world.MoveTo(creature.GetObject(), {30, 0, 0});
  EXPECT_FALSE(HomeEntry::IsEnterRoom);
  EXPECT_EQ(body.GetPosition(), Engine::Vec3(5, 1, -5));
  // The recorder keeps the whole history, so this also shows that the lost game sent no pointer
  // event.
  EXPECT_EQ(pointer.values, (std::vector<bool>{false, true}));
  EXPECT_FLOAT_EQ(Player::Ceiling(), Player::OutsideCeiling);
}

TEST_F(Home, OnlyTheCreaturePassesADoor) {
  Door({0, 0, 0}, R"("toPoint": [0, 20, 100], "isHideHomeIcon": true)");
  float x = 10.0f;
  for (const char* layer : {"Monster", "CollectionItem", "FreeMan", "Default"}) {
    Engine::Object& other = world.MakeToucher(layer, {x, 0, 0});
    world.Step(2);
    world.MoveTo(other, {0, 0, 0});
    // A teleport would have left the toucher at (0, 20, 100).
    EXPECT_EQ(other.GetTransform().GetPosition(), Engine::Vec3(0, 0, 0)) << layer;
    // Clears the doorway for the next layer, whose toucher starts 5 further out.
    world.MoveTo(other, {x, 0, 0});
    x += 5.0f;
  }
  EXPECT_FALSE(HomeEntry::IsEnterRoom);
  EXPECT_TRUE(pointer.values.empty());
}

TEST_F(Home, ADoorWithoutADestinationOrWithABadFieldFailsTheBuild) {
  struct Case {
    std::string fields, named;
  };
  // In order: toPoint missing, toPoint with two numbers instead of three, a misspelt key, and a
  // number where true or false is required. The message must contain the key exactly as written,
  // including the lower-case i in "isHideHomeicon".
  for (const Case& c : {Case{R"("isHideHomeIcon": true)", "toPoint"}, Case{R"("toPoint": [1, 2])", "toPoint"},
                        Case{R"("toPoint": [1, 2, 3], "isHideHomeicon": true)", "isHideHomeicon"},
                        Case{R"("toPoint": [1, 2, 3], "isHideHomeIcon": 1)", "isHideHomeIcon"}}) {
    const Engine::InstantiateResult result =
        world.TryBuild(R"({ "name": "Door", "components": [ { "type": "HomeEntry", )" + c.fields + " } ] }");
    EXPECT_FALSE(result.Ok()) << c.fields;
    EXPECT_NE(result.error.find(c.named), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace Zavrin
