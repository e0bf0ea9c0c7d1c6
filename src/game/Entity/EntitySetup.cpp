#include "game/Entity/EntitySetup.h"

#include <array>
#include <string_view>

#include "framework/entity/EntityManager.h"
#include "game/Entity/HitEffect.h"

namespace Zavrin {

void AddEntityGroups(Framework::EntityManager& entities) {
  // Prey shares "Monster" with the monsters. A game holds up to 59 items and 59 prey plus
  // 14 monsters, so the pools keep a game's worth of hidden instances for the next game.
  static constexpr std::array<std::string_view, 7> Groups{
      "Player", "Monster", "Wife", "CollectionItem", "FastFood", "MapCamera", "HitEffect"};
  for (std::string_view name : Groups) {
    Framework::EntityGroupSettings settings;
    settings.instanceCapacity = name == "Monster" ? 128 : 64;
    entities.AddEntityGroup(name, settings);
  }
}

void RegisterEntityLogics(Framework::EntityManager& entities) {
  entities.RegisterLogic<HitEffect>("HitEffect");
  RegisterPlayerLogics(entities);
  RegisterCreatureLogics(entities);
}

void RegisterEntityComponents(Engine::ComponentRegistry& registry) {
  RegisterPlayerComponents(registry);
  RegisterCreatureComponents(registry);
}

}  // namespace Zavrin
