/*
 * Runs the part of a game that modes share: it reserves entity ids for the player and the minimap
 * camera, listens for show results and game over, and points the minimap at the player once both
 * entities exist. Initialize must come first, since it makes the ids that Update waits for and the
 * subscriptions that Shutdown removes. Neither entity is shown here; a derived mode shows them
 * under the reserved ids. The Generate methods build one record with a fresh serial id and pass it
 * to EntityExtension.
 */
#include "game/Game/GameBase.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityManager.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/CampType.h"
#include "game/Base/GameEntry.h"
#include "game/DataTable/DRMonster.h"
#include "game/DataTable/DataTableUtility.h"
#include "game/Entity/CollectionItemData.h"
#include "game/Entity/EntityExtension.h"
#include "game/Entity/FastFoodData.h"
#include "game/Entity/HuntingData.h"
#include "game/Entity/MiniMap.h"
#include "game/Entity/MonsterData.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Platform/PlatformComponent.h"

namespace Zavrin {

namespace {

// The child of the minimap camera entity that carries the map.
constexpr std::string_view MiniMapChildName = "MiniMap";

}  // namespace

// The call is qualified because the derived part is already destroyed at this point, so no
// override could run. IsReady is tested first since Shutdown fetches the event pool through
// GameEntry.
GameBase::~GameBase() {
  // A mode dropped without Shutdown (a procedure torn down mid-game) must not leave handlers
  // pointing at it.
  if (_isSubscribed && GameEntry::IsReady()) GameBase::Shutdown();
}

void GameBase::Initialize() {
  GameOver = false;
  GameSucceed = false;
  _isInitMap = false;

  Framework::EventPool& events = GameEntry::Event();
  // The show handlers are virtual, so a derived override receives the event through this same
  // subscription and needs none of its own.
  events.Subscribe(Framework::ShowEntitySuccessEventArgs::EventId, this, &GameBase::OnShowEntitySuccess);
  events.Subscribe(Framework::ShowEntityFailureEventArgs::EventId, this, &GameBase::OnShowEntityFailure);
  events.Subscribe(GameOverEventArgs::EventId, this, &GameBase::OnGameOver);
  _isSubscribed = true;

  // The ids are fixed before the entities exist, so Update can poll for them while showing is
  // still under way.
  _playerEntityId = EntityExtension::GenerateSerialId();
  _mapEntityId = EntityExtension::GenerateSerialId();

  GameEntry::Platform().ResetCurrentGameState();
}

void GameBase::Shutdown() {
  // Turns a second call into a no-op, as when the destructor follows an explicit Shutdown.
  if (!_isSubscribed) return;
  Framework::EventPool& events = GameEntry::Event();
  events.Unsubscribe(GameOverEventArgs::EventId, this, &GameBase::OnGameOver);
  events.Unsubscribe(Framework::ShowEntitySuccessEventArgs::EventId, this, &GameBase::OnShowEntitySuccess);
  events.Unsubscribe(Framework::ShowEntityFailureEventArgs::EventId, this, &GameBase::OnShowEntityFailure);
  _isSubscribed = false;
}

void GameBase::Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
  if (_isInitMap) return;
  Framework::EntityManager& entities = GameEntry::Entity();
  // Either entity may arrive later than the other, so the link is tried again on the next update
  // until both are there.
  if (!entities.HasEntity(_playerEntityId) || !entities.HasEntity(_mapEntityId)) return;

  Framework::Entity* mapCamera = entities.GetEntity(_mapEntityId);
  Framework::Entity* player = entities.GetEntity(_playerEntityId);
  Engine::Transform* mapChild = mapCamera->GetObject().GetTransform().Find(MiniMapChildName);
  MiniMap* miniMap = mapChild != nullptr ? mapChild->GetObject().GetComponent<MiniMap>() : nullptr;
  if (miniMap == nullptr) {
    Framework::Log::Warning("The minimap camera has no minimap component on its child '{0}'.",
                            MiniMapChildName);
  } else {
    miniMap->SetTarget(&player->GetObject());
  }
  // Set even when the minimap component is missing, so the warning is logged once and not on each
  // update.
  _isInitMap = true;
}

void GameBase::OnShowEntitySuccess(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}

void GameBase::OnShowEntityFailure(const void* /*sender*/, const Framework::GameEventArgs& e) {
  const auto& ne = static_cast<const Framework::ShowEntityFailureEventArgs&>(e);
  Framework::Log::Warning("Show entity failure with error message '{0}'.", ne.ErrorMessage);
}

void GameBase::OnGameOver(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) { GameOver = true; }

void GameBase::GenerateCollection(int id) {
  EntityExtension::ShowCollectionItem(
      GameEntry::Entity(), std::make_shared<CollectionItemData>(EntityExtension::GenerateSerialId(), id));
}

void GameBase::GenerateHunting(int id) {
  EntityExtension::ShowHunting(
      GameEntry::Entity(),
      std::make_shared<HuntingData>(EntityExtension::GenerateSerialId(), id, CampType::Enemy));
}

void GameBase::GenerateMonster(int id) {
  // The monster's record is built from the table row itself, not from the id as for the other
  // kinds, so a missing row ends the call with nothing shown.
  const DRMonster* row = DataTableUtility::GetData<DRMonster>(id);
  if (row == nullptr) {
    Framework::Log::Warning("Can not load monster id '{0}' from data table.", id);
    return;
  }
  EntityExtension::ShowMonster(GameEntry::Entity(),
                               std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(), *row));
}

void GameBase::GenerateFood(int id, int addSp, int addExp) {
  EntityExtension::ShowFood(GameEntry::Entity(), std::make_shared<FastFoodData>(
                                                     EntityExtension::GenerateSerialId(), id, addSp, addExp));
}

}  // namespace Zavrin
