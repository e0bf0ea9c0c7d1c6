// Prey: the slow drift between targets, the attack button, being eaten by a blow, and the
// tougher prey that needs five blows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CreatureTestWorld.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "framework/event/EventPool.h"
#include "game/Entity/AIUtility.h"
#include "game/Entity/Hunting.h"
#include "game/Entity/HuntingM.h"
#include "game/Event/PlayerEatingEventArgs.h"
#include "game/Event/ShowAttackBtnEvent.h"

namespace Zavrin {
namespace {

// Shows prey in a stepped game world and checks what they announce, when they change target and
// how far they swim. The fixture subscribes a recorder to the meal and button events, and the
// tests read that recorder together with the patrol timer and the number of tweens on the prey.
// Steps of zero seconds deliver queued events and carry out shows and hides without letting patrol
// time pass, while steps of Frame let timers and swims advance. Meals and button requests are
// queued, so a test has to step the world before it reads the recorder.
constexpr float Frame = 0.1f;

/// Records the meals and attack-button requests the prey announce.
struct Heard {
  // The fields are copied out of the event, so they can be read long after the handler has
  // returned. The sender is kept as a bare address, used for comparing identities only.
  struct Meal {
    const void* sender;
    bool isEating;
    int addSp;
    int addExp;
  };
  std::vector<Meal> meals;
  std::vector<bool> buttons;

  // The cast is unchecked and relies on the constructor having subscribed this handler under the
  // id of the same event class.
  void OnEating(const void* sender, const Framework::GameEventArgs& e) {
    const auto& meal = static_cast<const PlayerEatingEventArgs&>(e);
    meals.push_back({sender, meal.IsEating, meal.AddSp, meal.AddExp});
  }
  void OnButton(const void* /*sender*/, const Framework::GameEventArgs& e) {
    buttons.push_back(static_cast<const ShowAttackBtnEvent&>(e).IsActiveBtn);
  }
};

class HuntingTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the world is already there when the event pool is
  // asked for.
  HuntingTest() {
    Framework::EventPool& events = GameEntry::Event();
    events.Subscribe(PlayerEatingEventArgs::EventId, &heard, &Heard::OnEating);
    events.Subscribe(ShowAttackBtnEvent::EventId, &heard, &Heard::OnButton);
    // Wide enough that a prey's first target is never next to where it appears.
    world.AddSpawnArea(Engine::Vec3(0.0f), 200.0f);
  }
  // The subscriptions hold the address of the recorder. This body runs before the members are
  // destroyed, so both the pool and the recorder still exist when they are parted.
  ~HuntingTest() override {
    Framework::EventPool& events = GameEntry::Event();
    events.Unsubscribe(PlayerEatingEventArgs::EventId, &heard, &Heard::OnEating);
    events.Unsubscribe(ShowAttackBtnEvent::EventId, &heard, &Heard::OnButton);
  }

  // Queues the show, then steps once with zero time so that the entity exists while its patrol
  // timer has gathered nothing. The logic name and T have to name the same class, as with
  // "HuntingM" and HuntingM.
  template <class T = Hunting>
  T& ShowPrey(std::string_view logic = "Hunting") {
    auto data = std::make_shared<HuntingData>(EntityExtension::GenerateSerialId(),
                                              Testing::CreatureTestWorld::PreyId, CampType::Enemy);
    EntityExtension::ShowEntity(world.Entities(), logic, "Monster", data);
    world.game.Step(1, 0.0f);
    return world.Logic<T>(data->Id());
  }
  // Moves the transform directly; the drawn target and the patrol timer stay as they were.
  static void Place(Entity& entity, Engine::Vec3 position) {
    entity.GetObject().GetTransform().SetPosition(position);
  }
  // Stands for "is it swimming": a prey at rest has no tween on its transform.
  std::size_t TweensOn(const Entity& entity) {
    return world.game.World().GetTweens().CountFor(entity.GetObject().GetTransform());
  }
  Engine::Object& Wall(Engine::Vec3 position, std::string_view layer = "Building") {
    Engine::Object& wall = world.game.World().CreateObject("Wall");
    wall.SetLayer(Engine::Layers::NameToLayer(layer));
    wall.GetTransform().SetPosition(position);
    wall.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vec3(2.0f));
    return wall;
  }

  Testing::CreatureTestWorld world;
  Heard heard;
};

TEST_F(HuntingTest, OneBlowEatsEveryPreyInItsAreaEachAnnouncingItsOwnMeal) {
  Testing::StandInPlayer& player = world.ShowPlayer({0.0f, 0.0f, 0.0f}, false);
  Hunting& first = ShowPrey();
  Hunting& second = ShowPrey();
  Hunting& away = ShowPrey();
  // The spawn place is random, so all three are put at known spots: two close together on one side
  // of the player, the third 6 units away on the other.
  Place(first, {0.0f, 0.0f, 2.0f});
  Place(second, {0.5f, 0.0f, 2.5f});
  Place(away, {0.0f, 0.0f, -6.0f});
  world.game.Step(1, Frame);

  AIUtility::PlayerAttack(player, 2.0f, 1.5f, DamageForceType::None, 0.0f);
  // The flag and the stopped swim show at once, inside the blow; the meal events and the hiding
  // wait for the next step.
  EXPECT_TRUE(first.IsAttacked());
  EXPECT_EQ(TweensOn(first), 0u) << "an eaten prey stops where it is";
  EXPECT_TRUE(heard.meals.empty()) << "meals are queued";
  world.game.Step(1, 0.0f);
  ASSERT_EQ(heard.meals.size(), 2u);
  for (const Heard::Meal& meal : heard.meals) {
    EXPECT_TRUE(meal.isEating);
    EXPECT_EQ(meal.addSp, 3);
    EXPECT_EQ(meal.addExp, 20);
  }
  // Two different senders prove that neither prey announced twice. Which of them comes first is
  // left open.
  EXPECT_NE(heard.meals[0].sender, heard.meals[1].sender);
  EXPECT_TRUE(heard.meals[0].sender == &first || heard.meals[0].sender == &second);
  EXPECT_FALSE(world.Entities().HasEntity(first.Id()));
  EXPECT_FALSE(world.Entities().HasEntity(second.Id()));
  EXPECT_TRUE(world.Entities().HasEntity(away.Id()));
  EXPECT_FALSE(away.IsAttacked());
}

// Both blows land before the step that hides the prey, so the second one still reaches it and must
// not announce another meal.
TEST_F(HuntingTest, APreyHitTwiceInOneFrameIsOneMeal) {
  Hunting& prey = ShowPrey();
  prey.ApplyDamage(nullptr, 1, DamageForceType::None, 0.0f);
  prey.ApplyDamage(nullptr, 1, DamageForceType::None, 0.0f);
  world.game.Step(1, 0.0f);
  EXPECT_EQ(heard.meals.size(), 1u);
  EXPECT_FALSE(world.Entities().HasEntity(prey.Id()));
}

// The sign of the expected timer also says whether a swim starts: a change of target takes 6 s
// off, so 0.1 becomes -5.9 and a tween must exist.
struct DriftCase {
  const char* what;
  Engine::Vec3 offsetFromTarget;
  bool wall;
  float timerAfterOneFrame;
};

class HuntingDrift : public HuntingTest, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(HuntingDrift, ChangesTargetOnTimeOnAContactOrOnArrivalAndAlwaysTakesSixSeconds) {
  const DriftCase c = GetParam();
  Hunting& prey = ShowPrey();
  // Placed relative to the drawn target, so the case holds wherever the random target fell.
  Place(prey, prey.NextPos() + c.offsetFromTarget);
  // The box is centred on the prey itself, so they touch from the first frame.
  if (c.wall) Wall(prey.GetObject().GetTransform().GetPosition());
  world.game.Step(1, Frame);
  EXPECT_NEAR(prey.PatrolTimer(), c.timerAfterOneFrame, 1e-4f) << c.what;
  EXPECT_EQ(TweensOn(prey) > 0u, c.timerAfterOneFrame < 0.0f) << c.what;
  // After one frame the prey has hardly moved and still touches the wall, so it changes target
  // again: 0.2 gathered less 2 x 6 gives -11.8.
  if (c.wall) {
    world.game.Step(1, Frame);
    EXPECT_NEAR(prey.PatrolTimer(), 2.0f * Frame - 12.0f, 1e-3f) << "every frame at the wall costs 6 s";
  }
}

// An offset of 0.3 on two axes is about 0.42 away and counts as arrived, whereas exactly 0.5 does
// not: the bound is exclusive.
INSTANTIATE_TEST_SUITE_P(
    Causes, HuntingDrift,
    ::testing::Values(DriftCase{"far, free", {30.0f, 0.0f, 30.0f}, false, Frame},
                      DriftCase{"far, at a building", {30.0f, 0.0f, 30.0f}, true, Frame - 6.0f},
                      DriftCase{"within 0.5 of the target", {0.3f, 0.0f, 0.3f}, false, Frame - 6.0f},
                      DriftCase{"0.5 away is not there yet", {0.5f, 0.0f, 0.0f}, false, Frame}));

TEST_F(HuntingTest, AFreePreyStaysUntilSixSecondsHaveGatheredThenSwimsTowardItsTarget) {
  Hunting& prey = ShowPrey();
  const Engine::Vec3 start = prey.GetObject().GetTransform().GetPosition();
  const Engine::Vec3 first = prey.NextPos();
  world.game.Step(59, Frame);
  EXPECT_EQ(TweensOn(prey), 0u);
  EXPECT_EQ(prey.GetObject().GetTransform().GetPosition(), start);
  EXPECT_EQ(prey.NextPos(), first);
  // 59 frames gather 5.9 s. Two more pass 6 s even if the sum of rounded tenths falls just short
  // at the sixtieth, and about 0.1 s is left over.
  world.game.Step(2, Frame);
  ASSERT_EQ(TweensOn(prey), 1u);
  EXPECT_NE(prey.NextPos(), first) << "the first target is only drawn, never swum to";
  EXPECT_EQ(prey.NextPos().y, 0.0f);
  EXPECT_NEAR(prey.PatrolTimer(), 0.1f, 0.02f);
  const Engine::Vec3 at = prey.GetObject().GetTransform().GetPosition();
  const Engine::Vec3 toTarget = Engine::Normalized(prey.NextPos() - at);
  EXPECT_GT(glm::dot(prey.GetObject().GetTransform().Forward(), toTarget), 0.999f) << "turned toward it";
  // A swim of 52 to 119 s: one second covers that share of the way.
  const float way = Engine::Distance(prey.NextPos(), at);
  world.game.Step(10, Frame);
  const float moved = Engine::Distance(prey.GetObject().GetTransform().GetPosition(), at);
  // The bounds are loosened by a tenth on either side. A way of 104 units, for example, allows
  // between 0.78 and 2.2 units in that second.
  EXPECT_GT(moved, way / 120.0f * 0.9f);
  EXPECT_LT(moved, way / 52.0f * 1.1f);
}

TEST_F(HuntingTest, TheAttackButtonFollowsThePlayersColliderInAndOutAndStaysAfterTheMeal) {
  Hunting& prey = ShowPrey();
  Engine::Object& creature = world.game.World().CreateObject("Creature");
  creature.SetLayer(Engine::Layers::NameToLayer("Player"));
  auto& body = creature.AddComponent<Engine::SphereCollider>();
  Engine::Object& other = world.game.World().CreateObject("Item");
  other.SetLayer(Engine::Layers::NameToLayer("CollectionItem"));
  auto& item = other.AddComponent<Engine::SphereCollider>();

  // The handlers are called directly, which fixes their order without any physics. If the item's
  // layer were not told apart from the player's, five events would arrive instead of three.
  prey.OnTriggerEnter(item);
  prey.OnTriggerEnter(body);
  prey.OnTriggerExit(item);
  prey.OnTriggerExit(body);
  prey.OnTriggerEnter(body);
  world.game.Step(1, 0.0f);
  EXPECT_EQ(heard.buttons, (std::vector<bool>{true, false, true}));
  prey.ApplyDamage(nullptr, 1, DamageForceType::None, 0.0f);
  world.game.Step(1, 0.0f);
  EXPECT_EQ(heard.buttons.size(), 3u) << "eating withdraws nothing";
}

TEST_F(HuntingTest, ToughPreyIsEatenByItsFifthBlowAndAReusedOneKeepsItsSpentBlows) {
  HuntingM& prey = ShowPrey<HuntingM>("HuntingM");
  EXPECT_TRUE(world.log.ContainsText("5*************"));
  // Four of the five blows are spent here, so neither a meal nor a hide may follow yet.
  for (int blow = 1; blow <= 4; ++blow) prey.ApplyDamage(nullptr, 1, DamageForceType::None, 0.0f);
  world.game.Step(1, 0.0f);
  EXPECT_TRUE(heard.meals.empty());
  EXPECT_TRUE(world.Entities().HasEntity(prey.Id()));
  prey.ApplyDamage(nullptr, 1, DamageForceType::None, 0.0f);
  world.game.Step(1, 0.0f);
  EXPECT_EQ(heard.meals.size(), 1u);
  EXPECT_FALSE(world.Entities().HasEntity(prey.Id()));

  // The count is not refilled by a new show: it starts at the 0 the fifth blow left, so a single
  // further blow is enough for the second meal.
  HuntingM& again = ShowPrey<HuntingM>("HuntingM");
  ASSERT_EQ(&again, &prey) << "the pooled instance comes back";
  EXPECT_TRUE(world.log.ContainsText("0*************"));
  again.ApplyDamage(nullptr, 1, DamageForceType::None, 0.0f);
  world.game.Step(1, 0.0f);
  EXPECT_EQ(heard.meals.size(), 2u);
}

}  // namespace
}  // namespace Zavrin
