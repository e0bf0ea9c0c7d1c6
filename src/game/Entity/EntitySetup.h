#pragma once

namespace Engine {
class ComponentRegistry;
}
namespace Framework {
class EntityManager;
}

namespace Zavrin {

/// The entity groups the show operations name ("Player", "Monster", "Wife", ...).
void AddEntityGroups(Framework::EntityManager& entities);
/// Every entity logic class under the name its show names.
void RegisterEntityLogics(Framework::EntityManager& entities);
/// Every component that entity templates and the play scene name.
void RegisterEntityComponents(Engine::ComponentRegistry& registry);

// Each part of the game registers its own classes (called by the two above).
void RegisterPlayerLogics(Framework::EntityManager& entities);
void RegisterPlayerComponents(Engine::ComponentRegistry& registry);
void RegisterCreatureLogics(Framework::EntityManager& entities);
void RegisterCreatureComponents(Engine::ComponentRegistry& registry);

}  // namespace Zavrin
