// The creature as the user steers it: the joystick's speeds, the fly steps between the floor
// and the ceilings, the ground test, hits, death and the ends of a game.

#include <gtest/gtest.h>

#include <string>

#include "PlayerTestWorld.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/Base/Constant.h"
#include "game/Entity/HomeEntry.h"
#include "game/Entity/PlayerAnimation.h"
#include "game/Event/GameSuccessEventArgs.h"
#include "game/Event/PlayerDownEventArgs.h"
#include "game/Event/PlayerUpEventArgs.h"
#include "game/Event/RestartGameEventArgs.h"

namespace Zavrin {
namespace {

using World = Testing::PlayerTestWorld;

class PlayerController : public ::testing::Test {
 protected:
  // `IsEnterRoom` is static and outlives the fixture. The ceiling test finishes with it set to
  // true, which would raise the ceiling for later tests in the same process.
  ~PlayerController() override { HomeEntry::IsEnterRoom = false; }

  Engine::VirtualJoystick& AddJoystick() {
    Engine::Object& stick = world.game.World().CreateObject("Joystick");
    // Nothing connects the stick to the creature here: the creature finds it by itself during a
    // later step, so a test must step before it relies on the binding.
    return stick.AddComponent<Engine::VirtualJoystick>();
  }
  /// A building roof whose top is at `topY`, under the creature.
  void AddRoof(float topY) {
    Engine::Object& roof = world.game.World().CreateObject("Roof");
    roof.SetLayer(Constant::Layer::BuildingLayer);
    // The box is one unit high, so its centre lies half a unit below the top: for `topY` 2.0 it is
    // at 1.5 and the box spans 1.0 to 2.0. In x and z it reaches 5 units from the origin.
    roof.GetTransform().SetPosition(Engine::Vec3(0.0f, topY - 0.5f, 0.0f));
    roof.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vec3(10.0f, 1.0f, 10.0f));
  }
  float Height() const { return world.player->GetObject().GetTransform().GetPosition().y; }

  World world;
};

// The creature is shown before a joystick exists, so this also covers late binding. Speeds are
// then checked on both sides of the stamina limit.
TEST_F(PlayerController, TheJoystickGetsTheRowsSpeedsAndHalvesItsForwardSpeedAtAThirdOfTheStamina) {
  Player& player = world.Show(1);
  EXPECT_FALSE(player.IsJoystickBound());  // no HUD yet: looked up again every frame
  Engine::VirtualJoystick& stick = AddJoystick();
  world.game.Step();
  ASSERT_TRUE(player.IsJoystickBound());
  EXPECT_EQ(player.BoundJoystick(), &stick);
  EXPECT_FLOAT_EQ(stick.HorizontalAxis.speed, 150.0f);
  EXPECT_FLOAT_EQ(stick.VerticalAxis.speed, 6.0f);
  EXPECT_EQ(stick.GetTarget(), &player.GetObject().GetTransform());

  // The limit uses integer division, 100 / 3 = 33. At 34 the forward speed stays 6, and at 33 it
  // drops to 3.
  world.data->SetSp(World::SpPerLevel / 3 + 1);  // 34 of 100
  world.game.Step(2);
  EXPECT_FLOAT_EQ(stick.VerticalAxis.speed, 6.0f);
  world.data->SetSp(World::SpPerLevel / 3);  // 33
  world.game.Step();
  EXPECT_FLOAT_EQ(stick.VerticalAxis.speed, 3.0f);
  world.data->SetSp(World::SpPerLevel);  // eating does not give the speed back
  world.game.Step(2);
  EXPECT_FLOAT_EQ(stick.VerticalAxis.speed, 3.0f);
}

TEST_F(PlayerController, TheStickMovesTheCreatureForwardThroughItsController) {
  Player& player = world.Show(1);
  Engine::VirtualJoystick& stick = AddJoystick();
  world.game.Step();
  const Engine::Vec3 start = player.GetObject().GetTransform().GetPosition();
  // With the forward speed of 6 for level 1, a full deflection held for one second gives about 6
  // units along z. The tolerance leaves room for frame timing.
  stick.SetAxes(0.0f, 1.0f);
  world.Run(1.0f);
  const Engine::Vec3 moved = player.GetObject().GetTransform().GetPosition() - start;
  EXPECT_NEAR(moved.z, 6.0f, 0.5f);
  stick.SetAxes(0.0f, 0.0f);
  player.HideEntitySafe();
  world.game.Step();
  EXPECT_EQ(stick.GetTarget(), nullptr);  // a hidden creature is not steered
}

// Each case climbs to its ceiling and then sinks to the floor, which is the same in both. The room
// flag is set before the show, and the creature is hidden at the end so that the next case starts
// from a new show.
TEST_F(PlayerController, FlyStepsStopAtTheCeilingOutsideAndInsideTheHomeRoomAndAtTheFloor) {
  struct Case {
    bool inRoom;
    float ceiling;
  };
  for (const Case c : {Case{false, 6.0f}, Case{true, 22.0f}}) {
    SCOPED_TRACE(c.inRoom ? "home room" : "outside");
    HomeEntry::IsEnterRoom = c.inRoom;
    world.Show(1, Engine::Vec3(0.0f, 2.8f, 0.0f));
    world.Press<PlayerUpEventArgs>();
    EXPECT_NEAR(Height(), 3.8f, 1e-4f);  // one step is FlySpeed / 10
    // More steps than needed, so that the clamp is what stops the creature: 30 steps of 1.0 from
    // 3.8 would reach 33.8, above both ceilings. Likewise 60 steps down from 22 would reach -38,
    // far below the floor.
    for (int i = 0; i < 30; ++i) world.Press<PlayerUpEventArgs>();
    EXPECT_FLOAT_EQ(Height(), c.ceiling);
    for (int i = 0; i < 60; ++i) world.Press<PlayerDownEventArgs>();
    EXPECT_FLOAT_EQ(Height(), -10.0f);
    world.player->HideEntitySafe();
    world.game.Step();
  }
}

// On the ground a down step is ignored completely, so the height stays exactly 2.5 and is not
// pulled to another limit.
TEST_F(PlayerController, DownOnARoofNeitherMovesNorClamps) {
  AddRoof(2.0f);
  Player& player = world.Show(1, Engine::Vec3(0.0f, 2.5f, 0.0f));  // controller bottom at 2.0
  EXPECT_TRUE(player.IsGrounded());
  world.Press<PlayerDownEventArgs>();
  EXPECT_FLOAT_EQ(Height(), 2.5f);
  // One step up lifts the creature to 3.5 and its bottom to 3.0, a full unit above the roof. It no
  // longer counts as grounded, so the next down step works again and brings it back to 2.5.
  world.Press<PlayerUpEventArgs>();
  EXPECT_FALSE(player.IsGrounded());
  world.Press<PlayerDownEventArgs>();
  EXPECT_NEAR(Height(), 2.5f, 1e-4f);
}

// Death runs in stages: the blow announces the hit points and disables the character controller at
// once, the next step brings the first game over and the `Dead` state, and about 0.1 s later a
// second game over comes with the hiding.
TEST_F(PlayerController, AKillingBlowReportsZeroAtOnceAndEndsTheGameTwiceThenHides) {
  Player& player = world.Show(1);
  world.data->SetHP(5);
  player.ApplyDamage(nullptr, 8, DamageForceType::Back, 10.0f);

  ASSERT_EQ(world.log.hp.size(), 1u);  // delivered before the call returned
  EXPECT_EQ(world.log.hp[0].current, 0);
  EXPECT_EQ(world.log.hp[0].max, World::HpOf(1));
  EXPECT_FLOAT_EQ(world.log.hp[0].percent, 0.0f);
  // The stored value is the plain difference, 5 - 8 = -3, while the announcement above is held at
  // 0. Code that reads `StoredHP()` must therefore expect negative numbers.
  EXPECT_EQ(world.data->StoredHP(), -3);
  EXPECT_FALSE(player.Controller()->IsEnabled());
  // This is the animator's state controller, not the character controller disabled above. It must
  // remain, or the death state could not play.
  EXPECT_TRUE(player.PlayerAnimator()->GetController() != nullptr);

  world.game.Step();
  EXPECT_EQ(world.log.gameOvers, 1);
  EXPECT_EQ(world.log.tooltips.size(), 1u);
  EXPECT_EQ(world.log.tooltips[0], "您正在被敌人攻击,请迅速躲避.");
  EXPECT_TRUE(player.PlayerAnimator()->IsInState("Dead"));
  EXPECT_TRUE(world.IsShown());

  world.Run(0.1f);
  world.game.Step();
  EXPECT_EQ(world.log.gameOvers, 2);
  EXPECT_FALSE(world.IsShown());
}

// A negative value is raised to zero before the damage is taken off: -4 becomes 0 and then -3, not
// -7. The second blow goes from -3 to 0 to -3 again, so the stored value never piles up.
TEST_F(PlayerController, HitsSubtractFromZeroOnceTheHitPointsAreGoneAndDoNotKillTwice) {
  Player& player = world.Show(1);
  world.data->SetHP(-4);
  player.ApplyDamage(nullptr, 3, DamageForceType::None, 0.0f);
  EXPECT_EQ(world.data->StoredHP(), -3);
  player.ApplyDamage(nullptr, 3, DamageForceType::None, 0.0f);
  world.Run(0.2f);
  EXPECT_EQ(world.log.gameOvers, 2);  // one death: its two game-overs
  EXPECT_FALSE(world.IsShown());
}

TEST_F(PlayerController, ASurvivableHitOnlyHurts) {
  Player& player = world.Show(1);
  player.ApplyDamage(nullptr, 10, DamageForceType::None, 0.0f);
  // Much longer than the 0.1 s or so after which a death hides the creature, so a delayed hiding
  // would be noticed.
  world.Run(0.5f);
  EXPECT_EQ(world.data->HP(), World::HpOf(1) - 10);
  EXPECT_EQ(world.log.gameOvers, 0);
  EXPECT_TRUE(world.IsShown());
  EXPECT_TRUE(player.Controller()->IsEnabled());
  const ImpactData impact = player.GetImpactData();
  // The impact data carries the full hit points of the level, although 10 were just lost.
  EXPECT_EQ(impact.HP(), World::HpOf(1));
  EXPECT_EQ(impact.Camp(), CampType::Player);
  EXPECT_EQ(impact.Attack(), 0);
  EXPECT_EQ(impact.Defense(), 0);
}

// Success parks the creature at (0, 1, 0) and hides it, a restart hides it, and a game over parks
// it but leaves it shown. Every show starts at (5, 3, 5), so the parked position cannot be a
// leftover of the start.
TEST_F(PlayerController, TheEndsOfAGame) {
  struct Case {
    const char* name;
    bool success;
  };
  for (const Case c : {Case{"success", true}, Case{"restart", false}}) {
    SCOPED_TRACE(c.name);
    Player& player = world.Show(1, Engine::Vec3(5.0f, 3.0f, 5.0f));
    Engine::Vec3 lastPosition{};
    if (c.success) {
      world.Press<GameSuccessEventArgs>();
      lastPosition = player.GetObject().GetTransform().GetPosition();
      EXPECT_EQ(lastPosition, Engine::Vec3(0.0f, 1.0f, 0.0f));
    } else {
      world.Press<RestartGameEventArgs>();
    }
    EXPECT_FALSE(world.IsShown());
  }
  // A game over alone only parks the creature; the game flow decides what follows.
  Player& player = world.Show(1, Engine::Vec3(5.0f, 3.0f, 5.0f));
  world.Press<GameOverEventArgs>();
  EXPECT_EQ(player.GetObject().GetTransform().GetPosition(), Engine::Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_TRUE(world.IsShown());
}

TEST_F(PlayerController, TheShowPreparesShadowAnimationAndAnchorAndAnnouncesTheValues) {
  // Goes through the table helper instead of `world.Show`, so the entity is looked up by its id
  // after a few steps have let the show finish.
  auto data = Testing::ShowTablePlayer(4, Engine::Vec3(1.0f, 2.8f, -1.0f));
  ASSERT_NE(data, nullptr);
  world.game.Step(3);
  Player* player = GameEntry::Entity().GetEntity(data->Id())->GetObject().GetComponent<Player>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetObject().GetTransform().GetPosition(), Engine::Vec3(1.0f, 2.8f, -1.0f));
  EXPECT_EQ(player->GetPlayerData(), data);
  Engine::Transform* shadow = player->GetObject().GetTransform().Find("Shadow");
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->GetObject().GetLayer(), Constant::Layer::ShadowLayer);
  EXPECT_EQ(shadow->GetLocalScale(), Engine::Vec3(2.0f));
  ASSERT_NE(player->PlayerAnimator(), nullptr);
  EXPECT_NE(player->PlayerAnimator()->GetObject().GetComponent<PlayerAnimation>(), nullptr);
  EXPECT_EQ(player->CollectionParent(), player->GetObject().GetTransform().Find("Anchor"));
  ASSERT_FALSE(world.log.hp.empty());
  // Takes the last announcement because the values may be announced more than once during a show.
  EXPECT_EQ(world.log.hp.back().current, World::HpOf(4));
  EXPECT_EQ(world.log.lastSp.current, World::SpPerLevel);
  EXPECT_EQ(world.log.lastExp.current, 0);
}

}  // namespace
}  // namespace Zavrin
