#pragma once

// A small world for the things the creature touches: food, items, doors and wives. The
// creature is a bare Player behaviour on an object with a character controller on the layer
// "Player", moved by hand; the things are built from template text or shown as entities from
// a scratch entity table.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/templates/TemplateAsset.h"
#include "engine/templates/TemplateInstantiation.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DataTableExtension.h"
#include "game/Entity/BornPointUtility.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/Player.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Zavrin::Testing {

/// Collects one value of every event of type T delivered while it lives.
template <class T, class V>
class EventRecorder {
 public:
  explicit EventRecorder(std::function<V(const T&)> read) : m_Read(std::move(read)) {
    GameEntry::Event().Subscribe(T::EventId, this, &EventRecorder::On);
  }
  ~EventRecorder() {
    if (GameEntry::IsReady()) GameEntry::Event().Unsubscribe(T::EventId, this, &EventRecorder::On);
  }
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;

  void On(const void* sender, const Framework::GameEventArgs& e) {
    if (const auto* typed = dynamic_cast<const T*>(&e)) {
      values.push_back(m_Read(*typed));
      senders.push_back(sender);
    }
  }
  void Clear() {
    values.clear();
    senders.clear();
  }

  std::vector<V> values;
  std::vector<const void*> senders;

 private:
  std::function<V(const T&)> m_Read;
};

class TouchTestWorld {
 public:
  /// Entity rows of the scratch table and the templates they name.
  static constexpr int WifeType = 1101;
  static constexpr int ItemType = 13001;
  static constexpr int ItemWithoutBodyType = 13002;
  static constexpr int ItemWithoutSphereType = 13003;
  static constexpr int FoodType = 90;

  TouchTestWorld() : game(Options(folder)) {
    WriteTemplate("Wife", R"({ "name": "Wife", "layer": "FreeMan",
        "components": [ { "type": "SphereCollider", "radius": 1, "isTrigger": true } ],
        "children": [ { "name": "Egg", "active": false }, { "name": "Sign", "active": false } ] })");
    WriteTemplate("Item", R"({ "name": "Item", "layer": "CollectionItem", "components": [
        { "type": "Rigidbody" }, { "type": "SphereCollider", "radius": 0.5 } ] })");
    WriteTemplate("ItemNoBody", R"({ "name": "Item", "layer": "CollectionItem", "components": [
        { "type": "SphereCollider", "radius": 0.5 } ] })");
    WriteTemplate("ItemNoSphere", R"({ "name": "Item", "layer": "CollectionItem", "components": [
        { "type": "Rigidbody" }, { "type": "BoxCollider", "size": [1, 1, 1] } ] })");
    WriteTemplate("Food", R"({ "name": "Food", "components": [
        { "type": "SphereCollider", "radius": 0.5, "isTrigger": true } ] })");
    DataTableExtension::LoadDataTable(GameEntry::DataTable(), "Entity", this);
    game.Step(2);
    BornPointUtility::Init();
  }

  void WriteTemplate(const std::string& name, const std::string& json) const {
    folder.Write("GameMain/Entities/" + name + ".template", json);
  }

  Engine::World& World() { return game.World(); }
  Framework::EntityManager& Entities() { return GameEntry::Entity(); }
  void Step(int frames = 1) { game.Step(frames); }

  /// Builds a template text as a new root; fails the test when it does not build.
  Engine::Object* Build(std::string_view json) {
    const Engine::InstantiateResult result = TryBuild(json);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.root;
  }
  Engine::InstantiateResult TryBuild(std::string_view json) {
    Engine::TemplateAsset::ParseResult parsed = Engine::TemplateAsset::Parse("Scenes/Test.template", json);
    if (!parsed.asset) return {nullptr, parsed.error};
    return Engine::Instantiate(*parsed.asset, World(), nullptr, game.Host().Components(),
                               game.Host().Templates());
  }

  /// Something that moves by itself (a character controller) on `layer`.
  Engine::Object& MakeToucher(std::string_view layer, const Engine::Vec3& position) {
    Engine::Object& object = World().CreateObject("Toucher");
    object.SetLayer(Engine::Layers::NameToLayer(layer));
    object.AddComponent<Engine::CharacterController>();
    object.GetTransform().SetPosition(position);
    return object;
  }
  /// The creature: a Player behaviour on a controller on the layer "Player".
  Player& MakePlayer(const Engine::Vec3& position) {
    return MakeToucher("Player", position).AddComponent<Player>();
  }
  /// A solid slab on the layer "Building" whose top is at `topY`.
  Engine::Object& MakeGround(float topY, const Engine::Vec3& centre = Engine::Vec3(0.0f),
                             float size = 40.0f) {
    Engine::Object& ground = World().CreateObject("Ground");
    ground.SetLayer(Engine::Layers::NameToLayer("Building"));
    ground.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vec3(size, 1.0f, size));
    ground.GetTransform().SetPosition(Engine::Vec3(centre.x, topY - 0.5f, centre.z));
    return ground;
  }
  /// A spawn area (re-read at once): a box at `centre` of width and depth `size`.
  Engine::Object& MakeBornArea(const Engine::Vec3& centre, const Engine::Vec3& size) {
    Engine::Object& area = World().CreateObject("BornPoint");
    area.SetTag("BornPoint");
    area.GetTransform().SetPosition(centre);
    area.GetTransform().SetLocalScale(size);
    BornPointUtility::Init();
    return area;
  }

  /// Shows an entity and returns its logic after the show.
  template <class Logic, class Data>
  Logic& Show(void (*show)(Framework::EntityManager&, std::shared_ptr<Data>), std::shared_ptr<Data> data) {
    const int id = data->Id();
    show(Entities(), std::move(data));
    Step();
    Entity* entity = EntityExtension::GetGameEntity(Entities(), id);
    EXPECT_NE(entity, nullptr) << "entity " << id << " was not shown";
    return dynamic_cast<Logic&>(*entity);
  }

  /// Moves `object` and runs enough frames for the physics step, the trigger delivery and the
  /// queued events that follow.
  void MoveTo(Engine::Object& object, const Engine::Vec3& position, int frames = 3) {
    object.GetTransform().SetPosition(position);
    Step(frames);
  }

  ::Testing::ScratchFolder folder{"zavrin-touch"};
  ::Testing::GameTestHost game;
  Framework::TestLogSink log;

 private:
  static ::Testing::GameTestHost::Options Options(const ::Testing::ScratchFolder& folder) {
    folder.Write("GameMain/DataTables/Entity.txt",
                 "#\tId\t\tAssetName\n\t90\t\tFood\n\t1101\t\tWife\n\t13001\t\tItem\n\t13002\t\tItemNoBody\n"
                 "\t13003\t\tItemNoSphere\n");
    ::Testing::GameTestHost::Options options;
    options.assetRoot = folder.Path();
    options.settingsFile = (folder / "settings.json").string();
    return options;
  }
};

}  // namespace Zavrin::Testing
