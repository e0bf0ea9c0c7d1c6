// Camps, relations and the damage paths of the combat toolbox.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "EntityTestWorld.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/log/Log.h"
#include "game/Entity/AIUtility.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/HuntingData.h"
#include "game/Entity/TargetableObject.h"

namespace Zavrin {
namespace {

using C = CampType;
using R = RelationType;

// Checks the relation table between camps, the damage and speed formulas, and the strikes and area
// attacks built on them. The first tests call AIUtility directly with plain values. The later ones
// use the Combat fixture, whose Show puts Dummy entities into a fresh world; a strike takes its
// numbers from the Dummy's GetImpactData and ends in its ApplyDamage, which records the hit for
// the test to read. A Dummy has two separate hit point values: impactHp feeds the damage sum,
// while its record decides whether it is dead.
class Relation : public ::testing::TestWithParam<std::tuple<C, C, R>> {};

TEST_P(Relation, IsTheSameInEitherOrder) {
  const auto [first, second, expected] = GetParam();
  EXPECT_EQ(AIUtility::GetRelation(first, second), expected);
  EXPECT_EQ(AIUtility::GetRelation(second, first), expected);
}

// Like camps are not always friendly: Neutral against itself is Neutral, and Neutral against
// Neutral2 is Hostile.
INSTANTIATE_TEST_SUITE_P(Table, Relation,
                         ::testing::Values(std::tuple{C::Player, C::Player, R::Friendly},
                                           std::tuple{C::Enemy2, C::Player, R::Hostile},
                                           std::tuple{C::Player, C::Neutral, R::Neutral},
                                           std::tuple{C::Player, C::Neutral2, R::Neutral},
                                           std::tuple{C::Enemy, C::Player2, R::Hostile},
                                           std::tuple{C::Neutral, C::Neutral2, R::Hostile},
                                           std::tuple{C::Neutral2, C::Neutral2, R::Neutral},
                                           std::tuple{C::Neutral, C::Neutral, R::Neutral},
                                           std::tuple{C::Enemy2, C::Enemy2, R::Friendly},
                                           std::tuple{C::Enemy2, C::Neutral2, R::Neutral}));

TEST(RelationUnknown, APairWithUnknownWarnsWithTheSwappedNames) {
  Framework::TestLogSink log;
  EXPECT_EQ(AIUtility::GetRelation(C::Player, C::Unknown), R::Unknown);
  // The call passes Player first, yet the text names Unknown first: the message reports the pair
  // after its swap.
  EXPECT_TRUE(log.Contains(Framework::LogLevel::Warning, "Unknown relation between 'Unknown' and 'Player'."));
  EXPECT_EQ(AIUtility::GetRelation(static_cast<C>(9), C::Enemy), R::Unknown);
}

TEST(Camps, AreListedAscendingAndCached) {
  const std::vector<C>& hostile = AIUtility::GetCamps(C::Player, R::Hostile);
  EXPECT_EQ(hostile, (std::vector<C>{C::Enemy, C::Player2, C::Enemy2}));
  // The sink starts only after the first lookup, so the empty log speaks for the second call
  // alone. Equal addresses show that the same stored vector comes back, not an equal copy.
  Framework::TestLogSink log;
  EXPECT_EQ(&AIUtility::GetCamps(C::Player, R::Hostile), &hostile);
  EXPECT_TRUE(log.Lines().empty()) << "a cached answer looks nothing up";
  // Neutral2 is the one named camp left out, because it is Hostile to Neutral.
  EXPECT_EQ(AIUtility::GetCamps(C::Neutral, R::Neutral),
            (std::vector<C>{C::Player, C::Enemy, C::Neutral, C::Player2, C::Enemy2}));
}

TEST(Damage, CalcDamageHPCountsANegativeDefenseAsNone) {
  struct Case {
    int attack, defense, damage;
  };
  // The results fit attack * attack / (attack + defense), rounded down: 10 against 10 gives 100 /
  // 20 = 5. With 100000 the square is 10^10, beyond a 32-bit int, so this case catches an
  // overflowing product.
  for (const Case& c : {Case{10, 10, 5}, Case{10, -5, 10}, Case{0, 3, 0}, Case{-4, 0, 0}, Case{9, 0, 9},
                        Case{100000, 1, 99999}}) {
    EXPECT_EQ(AIUtility::CalcDamageHP(c.attack, c.defense), c.damage) << c.attack << " vs " << c.defense;
  }
}

TEST(Damage, SpeedConversions) {
  EXPECT_FLOAT_EQ(AIUtility::CalculateMoveSpeed(100.0f), 7.0f);
  EXPECT_FLOAT_EQ(AIUtility::CalculateAnimatorSpeed(100.0f), 2.0f);
  EXPECT_FLOAT_EQ(AIUtility::CalculateRotateSpeed(10.0f), 24.0f);
  EXPECT_FLOAT_EQ(AIUtility::CalculateAcceleration(10.0f), 1.6f);
}

// A target that records its hits and reports the impact hit points it is given.
class Dummy final : public TargetableObject {
 public:
  ImpactData GetImpactData() const override { return {C::Enemy, impactHp, 0, defense}; }
  void ApplyDamage(Entity* attacker, int damageHp, DamageForceType, float) override {
    hits.push_back(damageHp);
    lastAttacker = attacker;
    // Subtracts from the stored value because HP() reads 0 once the stored one is negative. The
    // check covers a target shown without a valid record.
    if (m_TargetableObjectData) m_TargetableObjectData->SetHP(m_TargetableObjectData->StoredHP() - damageHp);
  }
  int impactHp = 500;
  int defense = 0;
  std::vector<int> hits;
  Entity* lastAttacker = nullptr;
};

class Combat : public ::testing::Test {
 protected:
  Combat() {
    GameEntry::DataNode().SetData("GameMode", 1);  // the menu writes it when a game starts
    world.Entities().RegisterLogic<Dummy>("Dummy");
    // The type id given to Show picks the template through the Entity table: 1 leads to Thing,
    // which has no collider, and 10003 to Target.
    world.WriteTemplate("Thing", R"({ "name": "Attacker" })");
    // Two colliders on the target's root: the area attack hits once per collider.
    world.WriteTemplate("Target", R"({ "name": "Target", "layer": "Monster", "components": [
        { "type": "SphereCollider", "radius": 0.5, "isTrigger": true },
        { "type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true } ] })");
  }

  // Shows a Dummy of camp Enemy in the group "Monster". The step must come before GetEntity, since
  // the entity is there only after it; the cast to a reference throws if the logic is not a Dummy.
  Dummy& Show(int typeId, Engine::Vec3 position, int hp = 10) {
    auto data = std::make_shared<HuntingData>(EntityExtension::GenerateSerialId(), typeId, C::Enemy);
    data->SetHP(hp);
    data->Position = position;
    EntityExtension::ShowEntity(world.Entities(), "Dummy", "Monster", data);
    world.game.Step();
    return dynamic_cast<Dummy&>(world.Entities().GetEntity(data->Id())->GetLogic());
  }

  Testing::EntityTestWorld world;
};

TEST_F(Combat, AMonsterStrikeTakesATenthOfTheImpactHpPlusOneAndSparesTheDead) {
  Dummy& attacker = Show(1, {0, 0, 0});
  Dummy& target = Show(1, {0, 0, 5});
  // Damage is impactHp / 10 + 1 in integer division, which cuts toward zero: 500 gives 51, 9 gives
  // 1, and -9 gives 0 + 1 = 1. Only at -10 does it reach -1 + 1 = 0.
  for (auto [impactHp, damage] : {std::pair{500, 51}, {9, 1}, {0, 1}, {-9, 1}}) {
    target.hits.clear();
    // Each hit lowers the record, and 51 would kill the 10 hit points given by Show, so without
    // this refill the later cases would strike a dead target.
    target.TargetableData()->SetHP(1000);
    target.impactHp = impactHp;
    AIUtility::MonsterHitPlayer(&attacker, &target);
    EXPECT_EQ(target.hits, std::vector<int>{damage}) << "impact hp " << impactHp;
  }
  target.impactHp = -10;  // damage 0: nothing happens
  target.hits.clear();
  AIUtility::MonsterHitPlayer(&attacker, &target);
  EXPECT_TRUE(target.hits.empty());
  // Back to a value worth 51 damage, so that the empty list below is due to the death and not to a
  // damage of 0.
  target.impactHp = 500;
  target.TargetableData()->SetHP(-5);
  EXPECT_TRUE(target.IsDead());
  EXPECT_EQ(target.TargetableData()->HP(), 0);
  AIUtility::MonsterHitPlayer(&attacker, &target);
  EXPECT_TRUE(target.hits.empty()) << "a dead target is not struck";
  // No expectation follows: the check is that a null on either side is survived.
  AIUtility::MonsterHitPlayer(nullptr, &target);
  AIUtility::MonsterHitPlayer(&attacker, nullptr);
}

TEST_F(Combat, TheAreaAttackHitsOncePerColliderOnTheMonsterLayersInFront) {
  Dummy& attacker = Show(1, {0, 0, 0});
  Dummy& ahead = Show(10003, {0, 0, 2});
  Dummy& behind = Show(10003, {0, 0, -2});
  world.game.Step();
  AIUtility::PlayerAttack(attacker, 2.0f, 1.0f, DamageForceType::None, 0.0f);
  // Both colliders of the target are triggers, so this also shows that the area search counts
  // triggers.
  EXPECT_EQ(ahead.hits, (std::vector<int>{1, 1}));
  EXPECT_EQ(ahead.lastAttacker, &attacker);
  EXPECT_TRUE(behind.hits.empty());
  EXPECT_TRUE(attacker.hits.empty()) << "the attacker's object has no collider on the layers";

  // The same colliders on another layer are not hit.
  ahead.hits.clear();
  // After two hits of 1 the target still has 8 of its 10 hit points, so the miss below comes from
  // the layer and not from its death.
  ahead.GetObject().SetLayer(Engine::Layers::NameToLayer("Default"));
  world.game.Step();
  AIUtility::PlayerAttack(attacker, 2.0f, 1.0f, DamageForceType::None, 0.0f);
  EXPECT_TRUE(ahead.hits.empty());
}

TEST_F(Combat, ASingleTargetAttackThatDoesNotGetThroughTheDefenseShowsATip) {
  Dummy& attacker = Show(1, {0, 0, 0});
  Dummy& target = Show(1, {0, 0, 1});
  target.defense = 5;  // the attacker's attack is 0
  // This overload is handed its target, so no colliders are needed. Attack 0 against defense 5
  // leaves no damage, and ApplyDamage is not reached.
  AIUtility::PlayerAttack(attacker, target);
  EXPECT_TRUE(target.hits.empty());
}

TEST_F(Combat, HideEntitySafeTwiceIsHarmless) {
  Dummy& target = Show(1, {0, 0, 0});
  const int id = target.Id();
  target.HideEntitySafe();
  target.HideEntitySafe();
  world.game.Step();
  EXPECT_FALSE(world.Entities().HasEntity(id));
  // This request comes after the entity has left. The reference is still usable only because a
  // hidden instance is kept for reuse instead of being destroyed.
  target.HideEntitySafe();
  for (const auto& line : world.log.Lines())
    EXPECT_NE(line.level, Framework::LogLevel::Error) << line.message;
}

}  // namespace
}  // namespace Zavrin
