#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DRMonster.h"
#include "game/DataTable/DataTableExtension.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/Entity/BornPointUtility.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/HuntingData.h"
#include "game/Entity/MonsterData.h"
#include "game/Entity/TargetableObject.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Zavrin::Testing {

/// Stands in for the player: records the damage it takes through ApplyDamage and lowers its
/// hit points by it.
class StandInPlayer final : public TargetableObject {
 public:
  ImpactData GetImpactData() const override { return {CampType::Player, impactHp, 0, 0}; }
  void ApplyDamage(Entity* attacker, int damageHp, DamageForceType, float) override {
    hits.push_back(damageHp);
    lastAttacker = attacker;
    if (m_TargetableObjectData) m_TargetableObjectData->SetHP(m_TargetableObjectData->StoredHP() - damageHp);
  }
  int impactHp = 100;
  std::vector<int> hits;
  Entity* lastAttacker = nullptr;
};

/// A game host over a scratch asset root with the creature templates as shipped (so a broken
/// template fails here), one monster row of round numbers and a stand-in player.
class CreatureTestWorld {
 public:
  /// The test monster: speed 4, strikes within 2, sees within 10, wanders 10 around home,
  /// first wait between strikes 4 s.
  static constexpr int MonsterId = 10003;
  static constexpr int PreyId = 14001;

  CreatureTestWorld() : game(Options(folder)) {
    for (const char* table : {"Entity", "Effect", "Monster"})
      DataTableExtension::LoadDataTable(GameEntry::DataTable(), table, this);
    Entities().RegisterLogic<StandInPlayer>("StandInPlayer");
    GameEntry::DataNode().SetData("GameMode", 0);  // the menu writes it before a game
    game.Step(2);
  }

  Framework::EntityManager& Entities() { return GameEntry::Entity(); }

  /// Shows the stand-in player at `position` and names it in the data node "PlayerId".
  StandInPlayer& ShowPlayer(Engine::Vec3 position, bool publish = true) {
    auto data = std::make_shared<HuntingData>(EntityExtension::GenerateSerialId(), 1, CampType::Player);
    data->SetHP(100);
    data->Position = position;
    EntityExtension::ShowEntity(Entities(), "StandInPlayer", "Player", data);
    game.Step(1, 0.0f);
    if (publish) GameEntry::DataNode().SetData("PlayerId", data->Id());
    return Logic<StandInPlayer>(data->Id());
  }

  /// A record of the test monster row placed at `position` (the fallback of the spawn choice).
  std::shared_ptr<MonsterData> MonsterRecord(Engine::Vec3 position) {
    const DRMonster* row = DataTableUtility::GetData<DRMonster>(MonsterId);
    EXPECT_NE(row, nullptr);
    auto data = std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(), *row);
    data->Position = position;
    return data;
  }

  template <class T>
  T& Logic(int entityId) {
    Framework::Entity* entity = Entities().GetEntity(entityId);
    EXPECT_NE(entity, nullptr) << "entity " << entityId << " is not shown";
    return dynamic_cast<T&>(entity->GetLogic());
  }

  /// Shown entities of a group.
  std::size_t CountIn(std::string_view group) { return Entities().GetEntityGroup(group)->EntityCount(); }

  /// A spawn area (tagged "BornPoint") centred at `center`, `size` wide and deep.
  Engine::Object& AddSpawnArea(Engine::Vec3 center, float size) {
    Engine::Object& area = game.World().CreateObject("BornPoint");
    area.SetTag("BornPoint");
    area.GetTransform().SetPosition(center);
    area.GetTransform().SetLocalScale({size, 1.0f, size});
    BornPointUtility::Init();
    return area;
  }

  /// The warnings and errors logged so far, one a line, for failure messages.
  std::string Problems() const {
    std::string text;
    for (const auto& line : log.Lines()) {
      if (line.level == Framework::LogLevel::Warning || line.level == Framework::LogLevel::Error)
        text += line.message + "\n";
    }
    return text;
  }

  ::Testing::ScratchFolder folder{"zavrin-creatures"};
  ::Testing::GameTestHost game;
  Framework::TestLogSink log;

 private:
  static std::string Shipped(const std::string& relative) {
    std::ifstream in(std::filesystem::path(ZAVRIN_SOURCE_DIR) / "Assets" / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << "missing shipped asset " << relative;
    return text.str();
  }

  static ::Testing::GameTestHost::Options Options(const ::Testing::ScratchFolder& folder) {
    folder.Write("GameMain/DataTables/Entity.txt",
                 "#\tId\t\tAssetName\n\t1\t\tThing\n\t4\t\tMiniMapCamera\n\t24\t\tHitEffect\n"
                 "\t10003\t\tMonster10003\n\t14001\t\tPrey14001\n");
    folder.Write("GameMain/DataTables/Effect.txt", "#\tId\t\tSurvivalTime\n\t24\t\t0.5\n");
    folder.Write("GameMain/DataTables/Monster.txt",
                 "#\tId\tName\tTypeId\tCamp\tMoveSpeed\tAttackPower\tDefense\tMaxHp\tRangeX\tRangeY\tRangeZ\t"
                 "AttackCd\tActiveRange\tAttackDistance\tPatrolMinDeviation\tViewableRange\tHeadName\n"
                 "\t10003\tTester\t10003\t2\t4\t20\t5\t100\t40\t1\t40\t4\t10\t2\t1\t10\tHead10003\n");
    folder.Write("GameMain/Entities/Thing.template",
                 R"({ "name": "Thing", "layer": "Player", "components": [ { "type": "SphereCollider" } ] })");
    for (const char* name : {"Monster10003", "Prey14001", "MiniMapCamera", "HitEffect"}) {
      const std::string path = std::string("GameMain/Entities/") + name + ".template";
      folder.Write(path, Shipped(path));
    }
    folder.Write("GameMain/Animators/Monster.controller", Shipped("GameMain/Animators/Monster.controller"));
    ::Testing::GameTestHost::Options options;
    options.assetRoot = folder.Path();
    return options;
  }
};

}  // namespace Zavrin::Testing
