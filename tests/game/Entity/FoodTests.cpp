// Food eaten on touch: the scene's own food and food entities.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "TouchTestKit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Entity/FastFood.h"
#include "game/Entity/FastFoodData.h"
#include "game/Entity/FastFoodItem_InScene.h"
#include "game/Event/PlayerEatingEventArgs.h"

namespace Zavrin {
namespace {

using Bite = std::tuple<bool, int, int>;  // IsEating, AddSp, AddExp

// Checks food that vanishes when the creature touches it, both as an object built into the scene
// and as a pooled entity. Contact comes from moving bodies with colliders into the food and
// stepping physics. Each bite is sent as a PlayerEatingEventArgs event, which the recorder turns
// into a Bite, so a test can compare both the number of bites and their amounts. Scene food takes
// its amounts from its JSON fields and is switched off when eaten, while a food entity takes them
// from its record and is hidden.
class Food : public ::testing::Test {
 protected:
  // Puts the given fields into the component's JSON, adding the comma only when there are some,
  // since a trailing comma would not parse. The object is built first and then moved into place.
  Engine::Object& SceneFood(const Engine::Vec3& position, const std::string& fields = "") {
    Engine::Object* food = world.Build(R"({ "name": "Fish", "components": [
        { "type": "SphereCollider", "radius": 0.5, "isTrigger": true },
        { "type": "FastFoodItem_InScene")" +
                                       (fields.empty() ? "" : ", " + fields) + " } ] }");
    food->GetTransform().SetPosition(position);
    return *food;
  }

  Testing::TouchTestWorld world;
  // Declared after the world, so it is built once the host is running and destroyed before the
  // host goes.
  Testing::EventRecorder<PlayerEatingEventArgs, Bite> bites{[](const PlayerEatingEventArgs& e) {
    return Bite{e.IsEating, e.AddSp, e.AddExp};
  }};
};

TEST_F(Food, SceneFoodIsEatenOnceByTheCreatureOnlyAndDoesNotComeBack) {
  struct Case {
    const char* layer;
    bool eaten;
  };
  const Case cases[] = {{"Player", true}, {"Monster", false}, {"CollectionItem", false}, {"Default", false}};
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    bites.Clear();
    Engine::Object& food = SceneFood({x, 0, 0}, R"("addSp": 5, "addExp": 7)");
    // Starts 10 above the food, out of reach, so that the move below is a real entry into the
    // trigger.
    Engine::Object& toucher = world.MakeToucher(c.layer, {x, 10, 0});
    world.Step(2);
    world.MoveTo(toucher, {x, 0, 0});
    EXPECT_EQ(food.IsActiveSelf(), !c.eaten);
    const std::vector<Bite> expected = c.eaten ? std::vector<Bite>{{true, 5, 7}} : std::vector<Bite>{};
    EXPECT_EQ(bites.values, expected);
    if (c.eaten) {
      EXPECT_EQ(bites.senders[0], food.GetComponent<FastFoodItem_InScene>());
    }
    // Leaving and touching the place again changes nothing.
    world.MoveTo(toucher, {x, 10, 0});
    // For the Player case the food is inactive by now and must stay silent; for the other layers
    // it must still be there, uneaten.
    world.MoveTo(toucher, {x, 0, 0});
    EXPECT_EQ(bites.values.size(), c.eaten ? 1u : 0u);
    EXPECT_EQ(food.IsActiveSelf(), !c.eaten);
    // Food and touchers of earlier cases stay in the world, so each case gets a place of its own
    // 20 further on.
    x += 20.0f;
  }
}

TEST_F(Food, SceneFoodAmountsComeFromTheSceneWithTwoAndOneByDefault) {
  struct Case {
    std::string fields;
    int sp, exp;
  };
  // The second case sets one field and the other keeps its default. The third shows that a written
  // 0 counts as a value and is not replaced by the default 2.
  for (const Case& c :
       {Case{"", 2, 1}, Case{R"("addSp": 9)", 9, 1}, Case{R"("addSp": 0, "addExp": 30)", 0, 30}}) {
    const FastFoodItem_InScene* food = SceneFood({0, 0, 0}, c.fields).GetComponent<FastFoodItem_InScene>();
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->AddSp(), c.sp) << c.fields;
    EXPECT_EQ(food->AddExp(), c.exp) << c.fields;
  }
}

TEST_F(Food, BadSceneFoodFieldsFailTheBuildNamingTheField) {
  struct Case {
    std::string fields, named;
  };
  // Three kinds of mistake: a misspelt key, which is refused rather than ignored, a negative
  // amount and a text in place of a number. The search is case-sensitive, so "addSP" must be
  // reported as it was written.
  for (const Case& c : {Case{R"("addSP": 5)", "addSP"}, Case{R"("addSp": -3)", "addSp"},
                        Case{R"("addExp": "lots")", "addExp"}}) {
    const Engine::InstantiateResult result = world.TryBuild(
        R"({ "name": "Fish", "components": [ { "type": "FastFoodItem_InScene", )" + c.fields + " } ] }");
    EXPECT_FALSE(result.Ok()) << c.fields;
    EXPECT_NE(result.error.find(c.named), std::string::npos) << result.error;
  }
}

TEST_F(Food, AFoodEntityIsEatenOnceEvenWhenTwoCreatureCollidersEnterTogether) {
  auto data = std::make_shared<FastFoodData>(EntityExtension::GenerateSerialId(),
                                             Testing::TouchTestWorld::FoodType, 4, 9);
  data->Position = {0, 0, 0};
  FastFood& food = world.Show<FastFood>(&EntityExtension::ShowFood, data);
  EXPECT_FALSE(food.IsEated());

  // A monster passing through leaves it be.
  Engine::Object& monster = world.MakeToucher("Monster", {0, 10, 0});
  world.Step(2);
  world.MoveTo(monster, {0, 0, 0});
  EXPECT_TRUE(world.Entities().HasEntity(data->Id()));
  EXPECT_TRUE(bites.values.empty());
  world.MoveTo(monster, {0, 10, 0});

  // A creature body with two colliders: both enter in the same step.
  Engine::Object& creature = world.World().CreateObject("Creature");
  creature.SetLayer(Engine::Layers::NameToLayer("Player"));
  // A kinematic body is not moved by gravity or contacts, so it stays where the test puts it.
  creature.AddComponent<Engine::Rigidbody>().SetKinematic(true);
  creature.AddComponent<Engine::SphereCollider>().SetRadius(0.4f);
  // The second collider sits only 0.2 above the first, so both overlap the food at the end of one
  // move. They belong to one body, and each can report its own entry.
  creature.AddComponent<Engine::SphereCollider>().SetCenter({0, 0.2f, 0});
  // Moved away before the first step, so that no contact with the food at the origin arises too
  // early.
  creature.GetTransform().SetPosition({0, 10, 0});
  world.Step(2);
  world.MoveTo(creature, {0, 0, 0});
  // One bite for two entries: the food has to remember that it was eaten, because it is hidden
  // only later.
  EXPECT_EQ(bites.values, (std::vector<Bite>{{true, 4, 9}}));
  EXPECT_FALSE(world.Entities().HasEntity(data->Id()));
}

TEST_F(Food, AShownFoodEntityIsFreshAgainWhenItsPooledInstanceComesBack) {
  auto first = std::make_shared<FastFoodData>(EntityExtension::GenerateSerialId(),
                                              Testing::TouchTestWorld::FoodType, 1, 1);
  FastFood& eaten = world.Show<FastFood>(&EntityExtension::ShowFood, first);
  // The player appears right on the food, so the steps that follow are enough for it to be eaten
  // and hidden.
  Player& player = world.MakePlayer({0, 0, 0});
  world.Step(3);
  EXPECT_FALSE(world.Entities().HasEntity(first->Id()));

  // If the player stayed, the second food would be eaten as soon as it appeared, and IsEated could
  // not be seen as false.
  player.GetObject().GetTransform().SetPosition({0, 10, 0});
  world.Step(2);
  auto second = std::make_shared<FastFoodData>(EntityExtension::GenerateSerialId(),
                                               Testing::TouchTestWorld::FoodType, 3, 6);
  FastFood& again = world.Show<FastFood>(&EntityExtension::ShowFood, second);
  EXPECT_EQ(&again, &eaten) << "the pool gives the instance back";
  EXPECT_FALSE(again.IsEated());
  EXPECT_EQ(again.Data(), second);
  bites.Clear();
  world.MoveTo(player.GetObject(), {0, 0, 0});
  // The amounts 3 and 6 come from the second record; 1 and 1 here would mean that the pooled
  // instance kept the old one.
  EXPECT_EQ(bites.values, (std::vector<Bite>{{true, 3, 6}}));
}

}  // namespace
}  // namespace Zavrin
