/*
 * Ties an entity's stay on the map to the running game. The constructor only prepares a table that
 * sends three ending events to one handler; OnShow connects it to the event pool and OnHide
 * disconnects it. An ending then asks the entity manager to hide the entity.
 */
#include "game/Entity/NormalEntityLogic.h"

#include "framework/entity/EntityManager.h"
#include "framework/event/EventPool.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/EntityExtension.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/GameSuccessEventArgs.h"
#include "game/Event/RestartGameEventArgs.h"

namespace Zavrin {

NormalEntityLogic::NormalEntityLogic() {
  m_Events.Add(GameOverEventArgs::EventId, this, &NormalEntityLogic::OnGameEnded)
      .Add(GameSuccessEventArgs::EventId, this, &NormalEntityLogic::OnGameEnded)
      .Add(RestartGameEventArgs::EventId, this, &NormalEntityLogic::OnGameEnded);
}

void NormalEntityLogic::OnShow(const std::any& userData) {
  Entity::OnShow(userData);
  m_Events.SubscribeAll(GameEntry::Event());
  m_Subscribed = true;
}

void NormalEntityLogic::OnHide(bool isShutdown, const std::any& userData) {
  Entity::OnHide(isShutdown, userData);
  // Late in a teardown the event pool may be gone, so it is fetched only while GameEntry reports
  // ready.
  if (!m_Subscribed || !GameEntry::IsReady()) return;
  m_Events.UnsubscribeAll(GameEntry::Event());
  m_Subscribed = false;
}

void NormalEntityLogic::HideEntitySafe() {
  Framework::EntityManager& entities = GameEntry::Entity();
  if (entities.HasEntity(Id())) EntityExtension::HideEntity(entities, *this);
}

void NormalEntityLogic::OnGameEnded(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {
  HideEntitySafe();
}

}  // namespace Zavrin
