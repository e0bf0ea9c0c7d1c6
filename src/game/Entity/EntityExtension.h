#pragma once

#include <any>
#include <memory>
#include <string_view>

namespace Framework {
class EntityManager;
}

namespace Zavrin {

class Entity;
class EntityData;
class PlayerData;
class MonsterData;
class HuntingData;
class WifeData;
class CollectionItemData;
class FastFoodData;
class MapCameraData;
class EffectData;

/// Shows and hides the game's entities by data-table id and hands out entity ids.
class EntityExtension {
 public:
  EntityExtension() = delete;

  /// The next entity id of the run: -1, -2, -3 ... never reused.
  static int GenerateSerialId();
  /// Shows the entity of `data` (its DREntity row names the asset) with the logic class and
  /// group. A missing record or row is a warning and shows nothing.
  static void ShowEntity(Framework::EntityManager& entityManager, std::string_view logicType,
                         std::string_view entityGroup, std::shared_ptr<EntityData> data);

  static void ShowPlayer(Framework::EntityManager& entityManager, std::shared_ptr<PlayerData> data);
  static void ShowMonster(Framework::EntityManager& entityManager, std::shared_ptr<MonsterData> data);
  static void ShowHunting(Framework::EntityManager& entityManager, std::shared_ptr<HuntingData> data);
  static void ShowWife(Framework::EntityManager& entityManager, std::shared_ptr<WifeData> data);
  static void ShowCollectionItem(Framework::EntityManager& entityManager,
                                 std::shared_ptr<CollectionItemData> data);
  static void ShowFood(Framework::EntityManager& entityManager, std::shared_ptr<FastFoodData> data);
  static void ShowMapCamera(Framework::EntityManager& entityManager, std::shared_ptr<MapCameraData> data);
  static void ShowHitEffect(Framework::EntityManager& entityManager, std::shared_ptr<EffectData> data);

  static void HideEntity(Framework::EntityManager& entityManager, Entity& entity);
  /// The game logic of a shown entity, or null.
  static Entity* GetGameEntity(Framework::EntityManager& entityManager, int entityId);
  static void AttachEntity(Framework::EntityManager& entityManager, Entity& entity, int ownerId,
                           std::string_view parentTransformPath = {}, const std::any& userData = {});

 private:
  static inline int s_SerialId = 0;
};

}  // namespace Zavrin
