#include "game/Entity/FastFood.h"

#include "engine/physics/Collider.h"
#include "framework/event/EventPool.h"
#include "game/Base/Constant.h"
#include "game/Base/GameEntry.h"
#include "game/Event/PlayerEatingEventArgs.h"

namespace Zavrin {

void FastFood::OnShow(const std::any& userData) {
  NormalEntityLogic::OnShow(userData);
  _data = DataFrom<FastFoodData>(userData);
  _isEated = false;
  _eatedTimer = 0.0f;
}

void FastFood::OnTriggerEnter(Engine::Collider& other) {
  if (other.GetLayer() != Constant::Layer::PlayerLayer) return;
  // Two colliders of the creature may enter in the same delivery; the food is eaten once.
  if (_isEated || _data == nullptr) return;
  _isEated = true;
  Framework::EventPool& events = GameEntry::Event();
  auto* args = events.Acquire<PlayerEatingEventArgs>();
  args->Fill(true, _data->AddSp, _data->AddExp);
  events.Fire(this, args);
  HideEntitySafe();
}

}  // namespace Zavrin
