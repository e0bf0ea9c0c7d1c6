// The shipped creature templates, shown as the game modes show them with the shipped tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DRMonster.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/Hunting.h"
#include "game/Entity/HuntingData.h"
#include "game/Entity/Monster.h"
#include "game/Entity/MonsterAnimation.h"
#include "game/Entity/MonsterData.h"
#include "game/Entity/MonsterMap.h"
#include "game/support/GameTestHost.h"

namespace Zavrin {
namespace {

// Loads the game data and shows a range of monsters and prey by their ids, checking the parts that
// play depends on: layers, colliders, renderers, markers and animation receivers. Each test first
// asserts that loading succeeded. Shown then steps with zero time, so that the requested entity
// exists, and returns its logic as the expected class. Finally the game runs for some frames and
// the log must hold no errors, which also catches trouble that only appears once the creatures
// move.
class ShippedCreatures : public ::testing::Test {
 protected:
  ShippedCreatures() {
    GameEntry::DataNode().SetData("GameMode", 0);
    // The result is stored because a fatal assertion returns from its function and cannot be used
    // in a constructor; the tests assert it instead.
    loaded = game.LoadGameData();
  }
  template <class T>
  T& Shown(int id) {
    game.Step(1, 0.0f);
    Framework::Entity* entity = GameEntry::Entity().GetEntity(id);
    EXPECT_NE(entity, nullptr) << "entity " << id;
    // A cast to a reference throws when the logic is of another class, so a template shown with
    // the wrong logic fails its test here.
    return dynamic_cast<T&>(entity->GetLogic());
  }
  // Joins the error messages for the failure text, one to a line; it is empty when nothing went
  // wrong.
  std::string Errors() const {
    std::string text;
    for (const auto& line : log.Lines())
      if (line.level == Framework::LogLevel::Error) text += line.message + "\n";
    return text;
  }

  ::Testing::GameTestHost game;
  // Built before the constructor's body runs, so errors logged during loading count in the final
  // check too.
  Framework::TestLogSink log;
  bool loaded = false;
  const int monsterLayer = Engine::Layers::NameToLayer("Monster");
};

TEST_F(ShippedCreatures, EveryMonsterRowShowsABodyOnTheMonsterLayerWithAMarkerAndAReceiver) {
  ASSERT_TRUE(loaded);
  // Nothing hides the monsters between passes, so all three are in the world together during the
  // thirty frames after the loop.
  for (int rowId = 10003; rowId <= 10005; ++rowId) {
    const DRMonster* row = DataTableUtility::GetData<DRMonster>(rowId);
    ASSERT_NE(row, nullptr) << rowId;
    auto data = std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(), *row);
    EntityExtension::ShowMonster(GameEntry::Entity(), data);
    Monster& monster = Shown<Monster>(data->Id());
    Engine::Object& root = monster.GetObject();
    EXPECT_EQ(root.GetLayer(), monsterLayer) << rowId;
    const auto* capsule = root.GetComponent<Engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr) << rowId;
    EXPECT_GT(capsule->GetHeight(), 0.0f);
    // The search takes in child objects, so receiver and renderer may sit on a model below the
    // root.
    EXPECT_NE(root.GetComponentInChildren<MonsterAnimation>(), nullptr) << rowId;
    EXPECT_NE(root.GetComponentInChildren<Engine::Renderer>(), nullptr) << rowId;
    // Fatal, because the following checks dereference the marker.
    ASSERT_NE(monster.Marker(), nullptr) << rowId;
    EXPECT_EQ(monster.Marker()->GetObject().GetLayer(), Engine::Layers::NameToLayer("Map"));
    EXPECT_NE(monster.Marker()->GetObject().GetComponentInChildren<Engine::Renderer>(), nullptr)
        << "the marker is drawn";
  }
  game.Step(30);  // the animators run their clips and events
  EXPECT_EQ(log.Count(Framework::LogLevel::Error), 0u) << Errors();
}

TEST_F(ShippedCreatures, EveryPreyShowsATriggerSphereOnTheMonsterLayer) {
  ASSERT_TRUE(loaded);
  for (int typeId = 14001; typeId <= 14006; ++typeId) {
    auto data = std::make_shared<HuntingData>(EntityExtension::GenerateSerialId(), typeId, CampType::Enemy);
    EntityExtension::ShowHunting(GameEntry::Entity(), data);
    Hunting& prey = Shown<Hunting>(data->Id());
    EXPECT_EQ(prey.GetObject().GetLayer(), monsterLayer) << typeId;
    const auto* sphere = prey.GetObject().GetComponent<Engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr) << typeId;
    // Prey also learn through trigger contacts that the player is near, which is what brings up
    // the attack button.
    EXPECT_TRUE(sphere->IsTrigger()) << "the player swims through prey";
    EXPECT_NE(prey.GetObject().GetComponentInChildren<Engine::Renderer>(), nullptr) << typeId;
  }
  game.Step(5);
  EXPECT_EQ(log.Count(Framework::LogLevel::Error), 0u) << Errors();
}

}  // namespace
}  // namespace Zavrin
