#pragma once

#include "framework/event/EventSubscriptions.h"
#include "game/Entity/Entity.h"

namespace Framework {
class GameEventArgs;
}

namespace Zavrin {

/// An entity that cannot be hit (wives, items, food, the minimap camera, effects): it leaves
/// the map when the game ends in any way (game over, success, restart).
class NormalEntityLogic : public Entity {
 public:
  NormalEntityLogic();
  std::string_view TypeName() const override { return "NormalEntityLogic"; }

  void OnShow(const std::any& userData) override;
  void OnHide(bool isShutdown, const std::any& userData) override;

  /// Hides this entity if the manager still shows it; harmless twice.
  void HideEntitySafe();

 private:
  void OnGameEnded(const void* sender, const Framework::GameEventArgs& e);
  Framework::EventSubscriptions m_Events;  // the three endings of a game, held while shown
  bool m_Subscribed = false;
};

}  // namespace Zavrin
