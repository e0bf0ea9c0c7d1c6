#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DRPlayer.h"
#include "game/DataTable/DataTableExtension.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/Player.h"
#include "game/Entity/PlayerData.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/PlayerExpChangeEventArgs.h"
#include "game/Event/PlayerHpChangeEventArgs.h"
#include "game/Event/PlayerSpChangeEventArgs.h"
#include "game/Event/PlayerUpChangeEventArgs.h"
#include "game/Event/ShowTooltipEventArgs.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Zavrin::Testing {

/// Shows the creature of the player table's first row at `level`, as a game's start does; its
/// entity is there after the next step. Null (and a failed test) when the table has no such row.
inline std::shared_ptr<PlayerData> ShowTablePlayer(int level,
                                                   Engine::Vec3 position = Engine::Vec3(0.0f, 2.8f, 0.0f)) {
  const DRPlayer* row = DataTableUtility::GetData<DRPlayer>(1);
  if (row == nullptr) {
    ADD_FAILURE() << "the player table has no row 1";
    return nullptr;
  }
  auto data = std::make_shared<PlayerData>(EntityExtension::GenerateSerialId(), *row, level, position);
  EntityExtension::ShowPlayer(GameEntry::Entity(), data);
  return data;
}

/// One announcement of a value as the HUD reads it.
struct Announced {
  int current = 0;
  int max = 0;
  float percent = 0.0f;
};

/// Every event the player sends, as the HUD would hear it.
struct PlayerEventLog {
  int gameOvers = 0;
  int levelUps = 0;
  int spAnnouncements = 0;
  int expAnnouncements = 0;
  std::vector<Announced> hp;
  Announced lastSp;
  Announced lastExp;
  std::vector<std::string> tooltips;
  const void* requester = nullptr;  // requests come from here and are no announcements

  void GameOver(const void*, const Framework::GameEventArgs&) { ++gameOvers; }
  void LevelUp(const void*, const Framework::GameEventArgs&) { ++levelUps; }
  void Hp(const void*, const Framework::GameEventArgs& e) {
    const auto& a = static_cast<const PlayerHpChangeEventArgs&>(e);
    hp.push_back({a.CurrentHp, a.MaxHp, a.HpPercent});
  }
  void Sp(const void* sender, const Framework::GameEventArgs& e) {
    const auto& a = static_cast<const PlayerSpChangeEventArgs&>(e);
    if (a.AddValue != 0 || sender == requester) return;
    ++spAnnouncements;
    lastSp = {a.CurrentSp, a.MaxSp, a.SpPercent};
  }
  void Exp(const void* sender, const Framework::GameEventArgs& e) {
    const auto& a = static_cast<const PlayerExpChangeEventArgs&>(e);
    if (a.AddValue != 0 || sender == requester) return;
    ++expAnnouncements;
    lastExp = {a.CurrentExp, a.MaxExp, a.ExpPercent};
  }
  void Tooltip(const void*, const Framework::GameEventArgs& e) {
    tooltips.push_back(static_cast<const ShowTooltipEventArgs&>(e).Tooltip);
  }
};

/// A game host over a scratch asset root with an item and a wife template, a small level table (every level:
/// 100 sp and 100 exp to the next level; hp 100 + 10 × level; 5 exp from the clock, 40 from a video), the
/// player row of the shipped game and a plain creature template with the body node, the
/// carrying anchor, the shadow marker, six skins and an animator whose bite lands after 0.3 s.
class PlayerTestWorld {
 public:
  static constexpr int SpPerLevel = 100;
  static constexpr int ExpPerLevel = 100;
  static constexpr int AutoAddExp = 5;
  static constexpr int PayAddExp = 40;
  static int HpOf(int level) { return 100 + 10 * level; }

  /// `missingLevel`: a level whose row the table lacks (0: none), for the broken-data cases.
  explicit PlayerTestWorld(int missingLevel = 0) : game(Options(folder, missingLevel)) {
    for (const char* table : {"Entity", "Player", "PlayerInfo"})
      DataTableExtension::LoadDataTable(GameEntry::DataTable(), table, this);
    game.Step(2);
    Framework::EventPool& events = GameEntry::Event();
    events.Subscribe(GameOverEventArgs::EventId, &log, &PlayerEventLog::GameOver);
    events.Subscribe(PlayerUpChangeEventArgs::EventId, &log, &PlayerEventLog::LevelUp);
    events.Subscribe(PlayerHpChangeEventArgs::EventId, &log, &PlayerEventLog::Hp);
    events.Subscribe(PlayerSpChangeEventArgs::EventId, &log, &PlayerEventLog::Sp);
    events.Subscribe(PlayerExpChangeEventArgs::EventId, &log, &PlayerEventLog::Exp);
    events.Subscribe(ShowTooltipEventArgs::EventId, &log, &PlayerEventLog::Tooltip);
  }
  ~PlayerTestWorld() {
    Framework::EventPool& events = GameEntry::Event();
    events.Unsubscribe(GameOverEventArgs::EventId, &log, &PlayerEventLog::GameOver);
    events.Unsubscribe(PlayerUpChangeEventArgs::EventId, &log, &PlayerEventLog::LevelUp);
    events.Unsubscribe(PlayerHpChangeEventArgs::EventId, &log, &PlayerEventLog::Hp);
    events.Unsubscribe(PlayerSpChangeEventArgs::EventId, &log, &PlayerEventLog::Sp);
    events.Unsubscribe(PlayerExpChangeEventArgs::EventId, &log, &PlayerEventLog::Exp);
    events.Unsubscribe(ShowTooltipEventArgs::EventId, &log, &PlayerEventLog::Tooltip);
  }

  /// Shows the creature at `level` and runs one frame (its first announcements are then
  /// delivered and forgotten, so a test sees only what it causes).
  Player& Show(int level = 1, Engine::Vec3 position = Engine::Vec3(0.0f, 2.8f, 0.0f)) {
    data = ShowTablePlayer(level, position);
    game.Step();
    Framework::Entity* entity = GameEntry::Entity().GetEntity(data->Id());
    EXPECT_NE(entity, nullptr);
    player = entity->GetObject().GetComponent<Player>();
    game.Step();
    log = PlayerEventLog{};
    log.requester = this;
    sink.Clear();
    return *player;
  }
  bool IsShown() const { return data != nullptr && GameEntry::Entity().HasEntity(data->Id()); }

  /// Fires a stamina or experience request as the HUD does when eating ends.
  template <class RequestArgs>
  void Request(int addValue) {
    auto* e = GameEntry::Event().Acquire<RequestArgs>();
    e->Fill(addValue);
    GameEntry::Event().Fire(this, e);
  }
  /// Fires an event with no payload (a button's command) and lets it arrive.
  template <class Command>
  void Press() {
    GameEntry::Event().Fire(this, GameEntry::Event().Acquire<Command>());
    game.Step();
  }

  /// Runs frames of 1/60 s until `seconds` of game time have passed.
  void Run(float seconds) { game.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  ::Testing::ScratchFolder folder{"zavrin-player"};
  ::Testing::GameTestHost game;
  Framework::TestLogSink sink;
  PlayerEventLog log;
  std::shared_ptr<PlayerData> data;
  Player* player = nullptr;

  static std::string CreatureTemplate() {
    return R"({
  "name": "Player", "layer": "Player",
  "components": [
    {"type": "CharacterController", "radius": 0.5, "height": 1.0},
    {"type": "PlayerSkin", "materials": [
      {"name": "s0", "color": "#100000"}, {"name": "s1", "color": "#200000"}, {"name": "s2", "color": "#300000"},
      {"name": "s3", "color": "#400000"}, {"name": "s4", "color": "#500000"}, {"name": "s5", "color": "#600000"}]}
  ],
  "children": [
    {"name": "Halvec",
     "components": [{"type": "Animator", "controller": {
       "parameters": [{"name": "Pickup", "type": "trigger"}, {"name": "Die", "type": "trigger"}],
       "clips": [{"name": "Swim", "length": 1, "loop": true},
                 {"name": "Bite", "length": 0.5, "events": [{"time": 0.3, "function": "Attack1"}]},
                 {"name": "Dead", "length": 1}],
       "states": [{"name": "Swim", "clip": "Swim"}, {"name": "Attack", "clip": "Bite"}, {"name": "Dead", "clip": "Dead"}],
       "defaultState": "Swim",
       "transitions": [{"from": "Swim", "to": "Attack", "conditions": [{"parameter": "Pickup"}]},
                       {"from": "Attack", "to": "Swim", "hasExitTime": true, "exitTime": 1},
                       {"anyState": true, "to": "Dead", "conditions": [{"parameter": "Die"}]}]}}],
     "children": [{"name": "Object001",
                   "components": [{"type": "SkinnedMeshRenderer", "mesh": "shark", "material": {"name": "template"}}]}]},
    {"name": "Anchor", "position": [0, 0.7, 0.4], "components": [{"type": "PickupParent"}]},
    {"name": "Shadow", "components": [{"type": "ShadowProjector"}]}
  ]
})";
  }

 private:
  static ::Testing::GameTestHost::Options Options(const ::Testing::ScratchFolder& folder, int missingLevel) {
    folder.Write("GameMain/DataTables/Entity.txt",
                 "#\tId\t\tAssetName\n\t1\t\tPlayer\n\t1101\t\tWife\n\t13001\t\tItem\n");
    folder.Write("GameMain/Entities/Item.template",
                 R"({"name": "Item", "layer": "CollectionItem", "components": [
                      {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.3}]})");
    folder.Write(
        "GameMain/Entities/Wife.template",
        R"({"name": "Wife", "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true}],
                     "children": [{"name": "Egg", "active": false}, {"name": "Sign", "active": false}]})");
    folder.Write("GameMain/DataTables/Player.txt",
                 "#\tId\t\tTypeId\tCamp\tMoveSpeed\tFlySpeed\tAttackPower\tDefense\tMaxHp\tMinFlyHeight\t"
                 "MaxFlyHeight\tOnGroundDis\tRotateSpeed\tFlyMoveSpeed\n"
                 "\t1\t\t1\t1\t6\t10\t10\t5\t500\t-10\t6\t0.2\t150\t5\n");
    std::string levels = "#\tId\t\tHp\tSp\tExp\tAutoAddExp\tPayAddExp\n";
    for (int level = 1; level <= 99; ++level) {
      if (level == missingLevel) continue;
      levels += "\t" + std::to_string(10000 + level) + "\t\t" + std::to_string(HpOf(level)) + "\t" +
                std::to_string(SpPerLevel) + "\t" + std::to_string(ExpPerLevel) + "\t" +
                std::to_string(AutoAddExp) + "\t" + std::to_string(PayAddExp) + "\n";
    }
    folder.Write("GameMain/DataTables/PlayerInfo.txt", levels);
    folder.Write("GameMain/Entities/Player.template", CreatureTemplate());
    ::Testing::GameTestHost::Options options;
    options.assetRoot = folder.Path();
    return options;
  }
};

}  // namespace Zavrin::Testing
