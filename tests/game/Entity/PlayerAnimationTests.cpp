// The creature's clip events landing blows, and the cooldown overlay of a skill button.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "PlayerTestWorld.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Base/Constant.h"
#include "game/Entity/PlayerAnimation.h"
#include "game/Entity/SkillCd.h"
#include "game/Event/PlayerAttack1EventArgs.h"

namespace Zavrin {
namespace {

/// Something on the monster layer that counts the blows it takes.
class Dummy final : public TargetableObject {
 public:
  ImpactData GetImpactData() const override { return ImpactData(CampType::Enemy, 10, 0, 0); }
  // Only records the blow and takes no health away, so the dummy cannot die and every call adds to
  // `hits`. The last four fields keep just the most recent blow.
  void ApplyDamage(Entity* attacker, int damageHp, DamageForceType forceType, float force) override {
    ++hits;
    lastAttacker = attacker;
    lastDamage = damageHp;
    lastForceType = forceType;
    lastForce = force;
  }
  int hits = 0;
  Entity* lastAttacker = nullptr;
  int lastDamage = 0;
  DamageForceType lastForceType = DamageForceType::None;
  float lastForce = 0.0f;
};

// Shares one world per test between the helpers below. `Receiver()` follows `world.player` without
// a null check, so a test has to call `world.Show` before using it.
class PlayerAnimationEvents : public ::testing::Test {
 protected:
  /// A dummy `distance` units in front of the creature (which faces +Z from the origin).
  Dummy& PlaceDummy(float distance) {
    Engine::Object& object = world.game.World().CreateObject("Dummy");
    object.SetLayer(Constant::Layer::MonsterLayer);
    object.GetTransform().SetPosition(Engine::Vec3(0.0f, 0.0f, distance));
    // The small radius keeps the dummy's surface close to its nominal distance: at 2.0 it spans
    // 1.9 to 2.1, so a row of the reach table is off by at most 0.1.
    object.AddComponent<Engine::SphereCollider>().SetRadius(0.1f);
    return object.AddComponent<Dummy>();
  }
  PlayerAnimation& Receiver() {
    // The receiver sits on the animator's own object, not necessarily on the creature's root, so
    // it is reached through the animator.
    return *world.player->PlayerAnimator()->GetObject().GetComponent<PlayerAnimation>();
  }

  Testing::PlayerTestWorld world;
};

// Covers the whole path from the button event through the animator state and the clip event to the
// blow. `near` must be struck exactly once, while `far`, whose surface starts at 3.4, stays out of
// reach.
TEST_F(PlayerAnimationEvents, TheAttackButtonPlaysTheBiteWhoseEventStrikesWhatIsTwoUnitsAhead) {
  Player& player = world.Show(1, Engine::Vec3(0.0f));
  Dummy& near = PlaceDummy(2.0f);
  Dummy& far = PlaceDummy(3.5f);
  world.Press<PlayerAttack1EventArgs>();
  world.game.Step();
  EXPECT_TRUE(player.PlayerAnimator()->IsInState("Attack"));
  EXPECT_EQ(near.hits, 0);  // the bite lands 0.3 s into the clip
  // Together with the step above this passes the event at 0.3 s, and the count of 1 shows that the
  // bite lands a single blow.
  world.Run(0.4f);
  EXPECT_EQ(near.hits, 1);
  EXPECT_EQ(near.lastAttacker, &player);
  EXPECT_EQ(near.lastDamage, 1);
  EXPECT_EQ(near.lastForceType, DamageForceType::None);
  EXPECT_EQ(far.hits, 0);
}

TEST_F(PlayerAnimationEvents, ACreatureShownAgainAfterItsDeathBitesAgain) {
  // The pool hands the dead creature's object to the next game: it must not keep the death
  // state, from which the bite is never played.
  Player& dead = world.Show(1, Engine::Vec3(0.0f));
  // Sets the trigger on the animator directly, so no hit points are lost and the creature's own
  // death handling is not involved. That is why the test hides the entity itself.
  dead.PlayerAnimator()->SetTrigger("Die");
  world.game.Step(2);
  ASSERT_TRUE(dead.PlayerAnimator()->IsInState("Dead"));
  GameEntry::Entity().HideEntity(world.data->Id());
  world.game.Step(2);

  Player& player = world.Show(1, Engine::Vec3(0.0f));
  // Checked before any further step of the test, so the state must already be reset when `Show`
  // returns.
  EXPECT_TRUE(player.PlayerAnimator()->IsInState("Swim"));
  Dummy& near = PlaceDummy(2.0f);
  world.Press<PlayerAttack1EventArgs>();
  world.Run(0.5f);
  EXPECT_EQ(near.hits, 1);
}

// Sends the clip events by name instead of playing clips, so reach and knock-back are tested
// without timing. Hits and misses bracket a reach: `Attack1` strikes at 2.0 but not at 3.2, and
// `Check4Hit` strikes at 0.5 but not at 1.7.
TEST_F(PlayerAnimationEvents, EachEventHasItsReachRadiusAndKnockBack) {
  struct Case {
    const char* method;
    // Empty for events sent without a parameter. For `AddForce` and `ForceBack` the number is the
    // force that must arrive in the blow, such as 7.0 in and 7.0 out.
    std::optional<float> argument;
    float dummyDistance;
    bool hit;
    DamageForceType forceType;
    float force;
  };
  const Case cases[] = {
      {"Attack1", std::nullopt, 2.0f, true, DamageForceType::None, 0.0f},
      {"Attack1", std::nullopt, 3.2f, false, DamageForceType::None, 0.0f},
      {"Check4Hit", std::nullopt, 0.5f, true, DamageForceType::None, 0.0f},
      {"Check4Hit", std::nullopt, 1.7f, false, DamageForceType::None, 0.0f},
      {"Check5Hit", std::nullopt, 0.5f, false, DamageForceType::None, 0.0f},
      {"AddForce", 7.0f, 2.0f, true, DamageForceType::HitTheFly, 7.0f},
      {"ForceBack", 3.0f, 7.5f, true, DamageForceType::Back, 3.0f},
      {"Skill1", std::nullopt, 7.5f, true, DamageForceType::None, 0.0f},
      {"Skill2", std::nullopt, 8.5f, false, DamageForceType::None, 0.0f},
      {"PlayRunSound", std::nullopt, 0.5f, false, DamageForceType::None, 0.0f},
  };
  world.Show(1, Engine::Vec3(0.0f));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " at " + std::to_string(c.dummyDistance));
    Dummy& dummy = PlaceDummy(c.dummyDistance);
    // True means that a method of that name took the message, not that anything was struck.
    // `Check5Hit` and `PlayRunSound` are answered too, yet they leave a dummy at 0.5 untouched.
    EXPECT_TRUE(Receiver().GetObject().SendMessage(c.method, c.argument));
    EXPECT_EQ(dummy.hits, c.hit ? 1 : 0);
    // A miss leaves the dummy's fields at their defaults, so type and force are compared only
    // after a blow.
    if (c.hit) {
      EXPECT_EQ(dummy.lastForceType, c.forceType);
      EXPECT_FLOAT_EQ(dummy.lastForce, c.force);
    }
    // The loop never steps the world, so the dummy is removed immediately. Otherwise the next
    // event would meet the targets of earlier rows as well.
    world.game.World().DestroyImmediate(dummy.GetObject());
  }
  EXPECT_FALSE(Receiver().GetObject().SendMessage("NoSuchEvent"));
}

TEST_F(PlayerAnimationEvents, TheReceiverForwardsParametersToItsAnimator) {
  world.Show(1);
  PlayerAnimation& receiver = Receiver();
  // The trigger only takes effect when the animator is updated, hence the step before the state is
  // checked.
  receiver.InternalSetTrigger("Die");
  world.game.Step();
  EXPECT_TRUE(world.player->PlayerAnimator()->IsInState("Dead"));
  receiver.InternalSetBool("Missing", true);  // unknown names are the animator's to report
  receiver.InternalSetFloat("Missing", 1.0f);
  receiver.InternalSetInt("Missing", 1);
}

// Builds the button as `SkillCd` expects to find it: the image on the button itself, the text and
// the animator on children. The component is handed none of them, so it is added last, when the
// hierarchy is complete, and the step then lets it run once before a test begins.
class SkillCooldown : public ::testing::Test {
 protected:
  SkillCooldown() {
    Engine::Object& button = host.World().CreateObject("SkillBtn");
    image = &button.AddComponent<Engine::Image>();
    Engine::Object& label = host.World().CreateObject("Label", &button);
    text = &label.AddComponent<Engine::Text>();
    Engine::Object& effect = host.World().CreateObject("Effect", &button);
    std::string error;
    // The controller has no transitions or parameters, so it stays in `Idle` until something plays
    // `SkillBtnEffect` by name. This makes the state a reliable sign of the flourish.
    auto controller = Engine::AnimatorController::FromJson(
        nlohmann::json::parse(
            R"({"states": [{"name": "Idle"}, {"name": "SkillBtnEffect"}], "defaultState": "Idle"})"),
        "effect", &error);
    // A constructor cannot use the fatal ASSERT macros of GoogleTest, so a failed parse is
    // reported here and the set-up continues.
    EXPECT_NE(controller, nullptr) << error;
    flourish = &effect.AddComponent<Engine::Animator>(controller);
    cd = &button.AddComponent<SkillCd>();
    host.Step();
  }

  ::Testing::GameTestHost host;
  // These pointers do not own anything: the objects belong to the world of `host`, and they are
  // valid only as long as it is.
  Engine::Image* image = nullptr;
  Engine::Text* text = nullptr;
  Engine::Animator* flourish = nullptr;
  SkillCd* cd = nullptr;
};

TEST_F(SkillCooldown, AClickBlocksTheButtonCountsDownAndFlourishesWhenReady) {
  cd->OnBtnClick();
  EXPECT_TRUE(cd->IsSkillCool);
  EXPECT_TRUE(image->GetRaycastTarget());
  EXPECT_FLOAT_EQ(image->GetFillAmount(), 1.0f);
  EXPECT_TRUE(text->IsEnabled());
  EXPECT_EQ(text->GetText(), "8.0");

  host.Step(120);  // two seconds
  // 120 steps are two seconds at 60 steps a second, so 8.0 falls to 6.0 and the fill to 6 / 8 =
  // 0.75.
  EXPECT_NEAR(cd->SkillCdTimer, 6.0f, 0.02f);
  EXPECT_NEAR(image->GetFillAmount(), 0.75f, 0.01f);
  // Calling the handler directly goes around the raycast target, so this checks the component's
  // own guard against a second click.
  cd->OnBtnClick();  // neither restarts nor extends
  EXPECT_NEAR(cd->SkillCdTimer, 6.0f, 0.02f);

  // 120 + 361 = 481 steps, one more than the 480 of eight seconds, so that rounding in the summed
  // frame times cannot leave the cooldown just short of its end.
  host.Step(361);
  EXPECT_FALSE(cd->IsSkillCool);
  EXPECT_FALSE(image->GetRaycastTarget());
  EXPECT_FALSE(text->IsEnabled());
  // The last frame may take the timer slightly below zero, and a value such as -0.01 prints as
  // "-0.0" with one decimal.
  EXPECT_TRUE(text->GetText() == "0.0" || text->GetText() == "-0.0") << text->GetText();
  EXPECT_TRUE(flourish->IsInState("SkillBtnEffect"));
}

// A form that drives the overlay while it also runs by itself does not speed the cooldown up.
TEST_F(SkillCooldown, ACooldownDrivenAlsoByItsFormStillCountsOnceAFrame) {
  cd->OnBtnClick();
  for (int frame = 0; frame < 120; ++frame) {
    // Each pass updates the overlay twice, once by hand and once inside the step. Counting both
    // would leave about 4.0 after these 120 frames instead of 6.0.
    cd->OnUpdate();
    host.Step();
  }
  EXPECT_NEAR(cd->SkillCdTimer, 6.0f, 0.05f);
}

TEST_F(SkillCooldown, ResetEndsTheCooldownWithoutTheFlourish) {
  cd->OnBtnClick();
  host.Step(30);
  cd->Reset();
  EXPECT_FALSE(cd->IsSkillCool);
  EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.0f);
  EXPECT_FALSE(image->GetRaycastTarget());
  EXPECT_FALSE(text->IsEnabled());
  // Ten seconds is longer than the full cooldown, so a countdown that had survived the reset would
  // have played the flourish by now.
  host.Step(600);
  EXPECT_TRUE(flourish->IsInState("Idle"));
}

}  // namespace
}  // namespace Zavrin
