// The collision scene of a real game for the collision race: the shipped game is launched
// headless, the bot starts a game (and, for the crowded run, the creatures are multiplied as
// GameFrameBench does), and every live collider is written down with its world shape, layer,
// trigger flag and what it belongs to. Both racers build their worlds from this list, so they
// see exactly the same shapes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "PlaySession.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WorldShape.h"
#include "framework/FrameworkHost.h"
#include "framework/entity/EntityManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/CollectionItem.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/FastFoodItem_InScene.h"
#include "game/Entity/Hunting.h"
#include "game/Entity/MonsterBase.h"
#include "game/Entity/Player.h"
#include "game/Entity/Sperm_Whale.h"
#include "game/Entity/Wife.h"
#include "game/Entity/WifeData.h"
#include "game/Game/GameBase.h"
#include "game/Procedure/ProcedureMain.h"
#include "game/Setup/GameSetup.h"

namespace Race {

/// What a collider belongs to: it decides which queries it runs and whether it moves.
enum class Role { Player, Monster, Prey, Item, Wife, Food, Building, Other };

struct ColliderRecord {
  Role role = Role::Other;
  Engine::WorldShape shape;
  int layer = 0;
  bool trigger = false;
};

struct RaceScene {
  std::vector<ColliderRecord> colliders;
  int entities = 0;  // the game's entity count when the snapshot was taken
  std::size_t Count(Role role) const {
    return static_cast<std::size_t>(std::count_if(colliders.begin(), colliders.end(),
                                                  [&](const ColliderRecord& c) { return c.role == role; }));
  }
};

namespace Detail {

// The nearest entity up the hierarchy decides: an item the player carries is still an item.
inline Role RoleOf(const Engine::Object& object) {
  for (const Engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
    const Engine::Object& o = t->GetObject();
    if (o.GetComponent<Zavrin::Player>() != nullptr) return Role::Player;
    if (o.GetComponent<Zavrin::MonsterBase>() != nullptr) return Role::Monster;
    if (o.GetComponent<Zavrin::Hunting>() != nullptr || o.GetComponent<Zavrin::Sperm_Whale>() != nullptr)
      return Role::Prey;
    if (o.GetComponent<Zavrin::CollectionItem>() != nullptr) return Role::Item;
    if (o.GetComponent<Zavrin::Wife>() != nullptr) return Role::Wife;
    if (o.GetComponent<Zavrin::FastFoodItem_InScene>() != nullptr) return Role::Food;
  }
  if (object.GetLayer() == Engine::Layers::NameToLayer("Building")) return Role::Building;
  return Role::Other;
}

}  // namespace Detail

/// The colliders of a game just started, with `factor` times the creatures. Empty when no game
/// started (a broken asset): the caller reports that.
inline RaceScene TakeScene(int factor) {
  Engine::SetLogSink([](Engine::LogLevel level, std::string_view message) {
    if (level >= Engine::LogLevel::Error)
      std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  });
  RaceScene scene;
  {
    Bench::PlaySession session;
    if (session.StartGame()) {
      if (factor > 1) session.MultiplyCreatures(factor);
      scene.entities = static_cast<int>(session.host->Entity().EntityCount());
      session.world.ForEachObject(false, [&](const Engine::Object& object) {
        object.ForEachComponent<Engine::Collider>([&](Engine::Collider& collider) {
          if (!collider.IsEnabled()) return true;
          scene.colliders.push_back(
              {Detail::RoleOf(object), collider.GetWorldShape(), object.GetLayer(), collider.IsTrigger()});
          return true;
        });
        return true;
      });
    }
  }
  Engine::SetLogSink({});
  // Exactly one player: the racers' per-frame work is built around it.
  const std::size_t players = scene.Count(Role::Player);
  if (players != 1) scene.colliders.clear();
  return scene;
}

}  // namespace Race
