// Showing entities by data-table id: ids, records, the show hook's placement, plain entities
// leaving at the end of a game and the hit effect's life time.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EntityTestWorld.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/event/EventPool.h"
#include "game/DataTable/DREffect.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/Entity/CollectionItemData.h"
#include "game/Entity/EffectData.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/HitEffect.h"
#include "game/Entity/NormalEntityLogic.h"
#include "game/Entity/WifeData.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/GameSuccessEventArgs.h"
#include "game/Event/RestartGameEventArgs.h"
#include "game/support/GameEndings.h"

namespace Zavrin {
namespace {

// Shows entities from data records and follows them through naming, placement, reuse from the pool
// and removal. A test makes a record with a fresh serial id, hands it to EntityExtension and steps
// the world; only after the step can the entity be looked up by that id. PlainThing adds nothing
// to NormalEntityLogic, so what the tests see is the base behaviour. Hiding works the same way:
// the request comes first, and a later step is run before the entity is expected to be gone.
class PlainThing final : public NormalEntityLogic {};

class EntityShow : public ::testing::Test {
 protected:
  // Type 1101 leads to Thing and type 24 to HitEffect in the world's Entity table, so these two
  // templates must exist before the first show.
  EntityShow() {
    world.WriteTemplate("Thing", R"({ "name": "Thing" })");
    world.WriteTemplate("HitEffect", R"({ "name": "HitEffect" })");
    world.Entities().RegisterLogic<PlainThing>("PlainThing");
  }

  // Returns the record rather than the logic, because the tests find the entity again by its id
  // and compare the record itself.
  std::shared_ptr<WifeData> ShowThing(Engine::Vec3 position = Engine::Vec3(0.0f)) {
    auto data = std::make_shared<WifeData>(EntityExtension::GenerateSerialId(), 1101);
    data->Position = position;
    EntityExtension::ShowEntity(world.Entities(), "PlainThing", "Wife", data);
    world.game.Step();
    return data;
  }
  // Gives null for an entity that is not shown, so a test can fail on an assertion instead of
  // crashing.
  Engine::Object* ObjectOf(int id) {
    Framework::Entity* entity = world.Entities().GetEntity(id);
    return entity != nullptr ? &entity->GetObject() : nullptr;
  }

  Testing::EntityTestWorld world;
};

TEST_F(EntityShow, IdsCountDownByOneAndAreNeverReused) {
  // Compared with the first id drawn rather than with a fixed number, since other tests in the
  // same process draw ids too.
  const int first = EntityExtension::GenerateSerialId();
  EXPECT_LT(first, 0);
  EXPECT_EQ(EntityExtension::GenerateSerialId(), first - 1);
  EXPECT_EQ(EntityExtension::GenerateSerialId(), first - 2);
}

TEST_F(EntityShow, AShownEntityIsNamedAndPlacedFromItsRecordWithUnitScale) {
  auto data = ShowThing({3.0f, 2.8f, -1.0f});
  Engine::Object* object = ObjectOf(data->Id());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetName(), "[Entity " + std::to_string(data->Id()) + "]");
  EXPECT_EQ(object->GetTransform().GetLocalPosition(), Engine::Vec3(3.0f, 2.8f, -1.0f));
  EXPECT_EQ(object->GetTransform().GetLocalScale(), Engine::Vec3(1.0f));
  auto* logic = dynamic_cast<Entity*>(&world.Entities().GetEntity(data->Id())->GetLogic());
  ASSERT_NE(logic, nullptr);
  // Compares pointers: the logic must hold the very record that was passed, not a copy.
  EXPECT_EQ(logic->EntityDataRecord(), data);
}

TEST_F(EntityShow, APooledInstanceShownAgainTakesTheNewRecordsPlaceAndName) {
  auto first = ShowThing({5.0f, 0.0f, 5.0f});
  Engine::Object* object = ObjectOf(first->Id());
  // Leaves a mark on the instance. Together with the old position it would still be there at the
  // second show if placement did not write scale and position anew.
  object->GetTransform().SetLocalScale(Engine::Vec3(4.0f));
  world.Entities().HideEntity(first->Id());
  // The hidden instance has to be back in the pool before the next show, or a second one would be
  // created and the address check below would fail.
  world.game.Step();
  auto second = ShowThing();
  ASSERT_EQ(ObjectOf(second->Id()), object) << "the hidden instance is reused";
  EXPECT_EQ(object->GetName(), "[Entity " + std::to_string(second->Id()) + "]");
  EXPECT_EQ(object->GetTransform().GetLocalPosition(), Engine::Vec3(0.0f));
  EXPECT_EQ(object->GetTransform().GetLocalScale(), Engine::Vec3(1.0f));
}

TEST_F(EntityShow, AMissingRecordOrRowIsAWarningAndShowsNothing) {
  EntityExtension::ShowEntity(world.Entities(), "PlainThing", "Wife", nullptr);
  EXPECT_TRUE(world.log.Contains(Framework::LogLevel::Warning, "Data is invalid."));
  // The record is valid, but its type 777 has no row in the Entity table, so the asset cannot be
  // found.
  EntityExtension::ShowEntity(world.Entities(), "PlainThing", "Wife",
                              std::make_shared<CollectionItemData>(EntityExtension::GenerateSerialId(), 777));
  EXPECT_TRUE(
      world.log.Contains(Framework::LogLevel::Warning, "Can not load entity id '777' from data table."));
  // Two steps give a wrongly started load time to finish; both counts at 0 rule out a shown entity
  // as well as one still loading.
  world.game.Step(2);
  EXPECT_EQ(world.Entities().EntityCount(), 0u);
  EXPECT_EQ(world.Entities().LoadingEntityCount(), 0u);
}

TEST_F(EntityShow, UserDataThatIsNoRecordIsAnErrorAndTheEntityStaysWithout) {
  const int id = EntityExtension::GenerateSerialId();
  // Goes straight to the entity manager, past the record checks of EntityExtension, so the wrong
  // type is first noticed when the logic is shown. The entity stays, with a null record.
  world.Entities().ShowEntity(id, "PlainThing", "Assets/GameMain/Entities/Thing.template", "Wife",
                              std::string("not a record"));
  world.game.Step();
  ASSERT_TRUE(world.Entities().HasEntity(id));
  EXPECT_TRUE(world.log.Contains(Framework::LogLevel::Error, "Entity data is invalid."));
  auto& logic = dynamic_cast<Entity&>(world.Entities().GetEntity(id)->GetLogic());
  EXPECT_EQ(logic.EntityDataRecord(), nullptr);
}

// Every way a game ends clears the map of plain entities; a second hide request is harmless.
class GameEnding : public EntityShow, public ::testing::WithParamInterface<int> {};

TEST_P(GameEnding, HidesEveryPlainEntity) {
  auto a = ShowThing();
  auto b = ShowThing();
  ::Testing::FireGameEndingTwice(this, GetParam());
  world.game.Step();
  EXPECT_FALSE(world.Entities().HasEntity(a->Id()));
  EXPECT_FALSE(world.Entities().HasEntity(b->Id()));
  // Hide requests for entities already on their way out must not be logged as errors.
  EXPECT_EQ(world.log.Count(Framework::LogLevel::Error), 0u);
}

// The upper bound is exclusive, so each index from 0 to GameEndingCount - 1 becomes a test of its
// own.
INSTANTIATE_TEST_SUITE_P(OverSuccessRestart, GameEnding, ::testing::Range(0, ::Testing::GameEndingCount));

TEST_F(EntityShow, AHitEffectLivesItsRowsTimeTestedBeforeEachAddition) {
  const DREffect* row = DataTableUtility::GetData<DREffect>(24);
  ASSERT_NE(row, nullptr);
  auto data = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), *row);
  EXPECT_EQ(data->TypeId(), 24);
  data->Position = {1.0f, 2.0f, 3.0f};
  EntityExtension::ShowHitEffect(world.Entities(), data);
  // A step with time in it could already age the effect and shift the count of updates below.
  world.game.Step(1, 0.0f);  // shown without time passing
  ASSERT_TRUE(world.Entities().HasEntity(data->Id()));
  auto& effect = dynamic_cast<HitEffect&>(world.Entities().GetEntity(data->Id())->GetLogic());
  EXPECT_EQ(effect.GetObject().GetTransform().GetPosition(), Engine::Vec3(1.0f, 2.0f, 3.0f));
  // Life 0.25 s in steps of 0.1 s: 0 -> 0.1 -> 0.2 -> 0.3, then the next update asks to hide.
  for (int update = 1; update <= 3; ++update) {
    world.game.Step(1, 0.1f);
    EXPECT_FALSE(effect.IsHide()) << "update " << update;
  }
  // Three additions of 0.1f are not exactly 0.3f, hence the tolerance. The third update still ran
  // because it tested 0.2 against 0.25 before adding; the fourth finds 0.3 and asks to hide.
  EXPECT_NEAR(effect.LifeTimer(), 0.3f, 1e-5f);
  world.game.Step(1, 0.1f);
  EXPECT_TRUE(effect.IsHide());
  // IsHide reports only that hiding was asked for; the entity is gone after this further step.
  world.game.Step();
  EXPECT_FALSE(world.Entities().HasEntity(data->Id()));

  // The pooled instance runs its whole life again.
  auto again = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), *row);
  EntityExtension::ShowHitEffect(world.Entities(), again);
  world.game.Step(1, 0.0f);
  // The same logic object serves the second effect, so a timer left at 0.3 would end its life at
  // the first update.
  ASSERT_EQ(&world.Entities().GetEntity(again->Id())->GetLogic(), &effect);
  EXPECT_FALSE(effect.IsHide());
  EXPECT_EQ(effect.LifeTimer(), 0.0f);
}

TEST_F(EntityShow, AHitEffectWithoutARecordWarnsAndGoesAtItsFirstUpdate) {
  const int id = EntityExtension::GenerateSerialId();
  world.Entities().ShowEntity(id, "HitEffect", "Assets/GameMain/Entities/HitEffect.template", "HitEffect",
                              std::string("nothing"));
  world.game.Step(1, 0.0f);
  // The text says that the effect data does not exist. It is compared as written, so both sides
  // must keep the same characters.
  EXPECT_TRUE(world.log.Contains(Framework::LogLevel::Warning, "特效数据不存在."));
  // One step for the update that asks to hide, one for the entity to leave.
  world.game.Step(2);
  EXPECT_FALSE(world.Entities().HasEntity(id));
}

}  // namespace
}  // namespace Zavrin
