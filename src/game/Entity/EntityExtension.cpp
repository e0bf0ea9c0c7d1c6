/*
 * Turns a data record into a shown entity. The typed helpers only choose a logic name and a group,
 * then pass the record to ShowEntity, which finds the asset through the record's DREntity row and
 * gives the record to the entity manager as user data. The remaining methods address entities by
 * id, so a caller needs only the number from GenerateSerialId to find one again.
 */
#include "game/Entity/EntityExtension.h"

#include <utility>

#include "framework/entity/EntityManager.h"
#include "framework/log/Log.h"
#include "game/Base/AssetUtility.h"
#include "game/DataTable/DREntity.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/Entity/CollectionItemData.h"
#include "game/Entity/EffectData.h"
#include "game/Entity/Entity.h"
#include "game/Entity/FastFoodData.h"
#include "game/Entity/HuntingData.h"
#include "game/Entity/MapCameraData.h"
#include "game/Entity/MonsterData.h"
#include "game/Entity/PlayerData.h"
#include "game/Entity/WifeData.h"

namespace Zavrin {

// Decrements first, so the counter's start value 0 is never handed out: the first call returns -1,
// the second -2. The counter is a plain static int with no locking, so calls must come from one
// thread.
int EntityExtension::GenerateSerialId() { return --s_SerialId; }

void EntityExtension::ShowEntity(Framework::EntityManager& entityManager, std::string_view logicType,
                                 std::string_view entityGroup, std::shared_ptr<EntityData> data) {
  if (data == nullptr) {
    Framework::Log::Warning("Data is invalid.");
    return;
  }
  const DREntity* row = DataTableUtility::GetData<DREntity>(data->TypeId());
  if (row == nullptr) {
    Framework::Log::Warning("Can not load entity id '{0}' from data table.", data->TypeId());
    return;
  }
  // Read before the call because argument evaluation order is unspecified: data could already be
  // moved from, and so null, when its id is read.
  const int entityId = data->Id();
  entityManager.ShowEntity(entityId, logicType, AssetUtility::GetEntityAsset(row->AssetName()), entityGroup,
                           std::move(data));
}

// In each helper the first string is the logic class and the second the group. Both must match the
// names registered in the entity setup.
void EntityExtension::ShowPlayer(Framework::EntityManager& entityManager, std::shared_ptr<PlayerData> data) {
  ShowEntity(entityManager, "Player", "Player", std::move(data));
}
void EntityExtension::ShowMonster(Framework::EntityManager& entityManager,
                                  std::shared_ptr<MonsterData> data) {
  ShowEntity(entityManager, "Monster", "Monster", std::move(data));
}
void EntityExtension::ShowHunting(Framework::EntityManager& entityManager,
                                  std::shared_ptr<HuntingData> data) {
  // Prey has its own logic but lives in the "Monster" group, so it shares that group's instance
  // capacity of 128.
  ShowEntity(entityManager, "Hunting", "Monster", std::move(data));
}
void EntityExtension::ShowWife(Framework::EntityManager& entityManager, std::shared_ptr<WifeData> data) {
  ShowEntity(entityManager, "Wife", "Wife", std::move(data));
}
void EntityExtension::ShowCollectionItem(Framework::EntityManager& entityManager,
                                         std::shared_ptr<CollectionItemData> data) {
  ShowEntity(entityManager, "CollectionItem", "CollectionItem", std::move(data));
}
void EntityExtension::ShowFood(Framework::EntityManager& entityManager, std::shared_ptr<FastFoodData> data) {
  ShowEntity(entityManager, "FastFood", "FastFood", std::move(data));
}
void EntityExtension::ShowMapCamera(Framework::EntityManager& entityManager,
                                    std::shared_ptr<MapCameraData> data) {
  ShowEntity(entityManager, "MapCamera", "MapCamera", std::move(data));
}
void EntityExtension::ShowHitEffect(Framework::EntityManager& entityManager,
                                    std::shared_ptr<EffectData> data) {
  ShowEntity(entityManager, "HitEffect", "HitEffect", std::move(data));
}

void EntityExtension::HideEntity(Framework::EntityManager& entityManager, Entity& entity) {
  entityManager.HideEntity(entity.Id());
}

Entity* EntityExtension::GetGameEntity(Framework::EntityManager& entityManager, int entityId) {
  Framework::Entity* entity = entityManager.GetEntity(entityId);
  // The cast gives null for a logic that does not derive from the game's Entity, so callers see
  // the same result as for an unknown id.
  return entity != nullptr ? dynamic_cast<Entity*>(&entity->GetLogic()) : nullptr;
}

void EntityExtension::AttachEntity(Framework::EntityManager& entityManager, Entity& entity, int ownerId,
                                   std::string_view parentTransformPath, const std::any& userData) {
  entityManager.AttachEntity(entity.Id(), ownerId, parentTransformPath, userData);
}

}  // namespace Zavrin
