/*
 * Lets food placed in the scene be eaten once: a touch by the player layer fires the eating event
 * with the food's amounts, then switches the object off. The amounts come from the template entry,
 * or from the defaults.
 */
#include "game/Entity/FastFoodItem_InScene.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/Constant.h"
#include "game/Base/GameEntry.h"
#include "game/Event/PlayerEatingEventArgs.h"

namespace Zavrin {

void FastFoodItem_InScene::Start() {
  _isEated = false;
  _eatedTimer = 0.0f;
}

void FastFoodItem_InScene::OnTriggerEnter(Engine::Collider& other) {
  if (other.GetLayer() != Constant::Layer::PlayerLayer) return;
  if (_isEated) return;
  // Tested before the food is marked, so a touch while the game is not running leaves it edible.
  if (!GameEntry::IsReady()) {
    Framework::Log::Warning("Food '{0}' was touched while the game is not running.", GetObject().GetName());
    return;
  }
  // Set before the event is fired, so a second player collider cannot grant the amounts twice.
  _isEated = true;
  Framework::EventPool& events = GameEntry::Event();
  auto* args = events.Acquire<PlayerEatingEventArgs>();
  args->Fill(true, _addSp, _addExp);
  events.Fire(this, args);
  GetObject().SetActive(false);
}

bool FastFoodItem_InScene::AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields) {
  namespace Rules = Engine::TemplateFieldRules;
  if (!Rules::CheckKnown(fields, {"addSp", "addExp"})) return false;
  int addSp = DefaultAddSp;
  int addExp = DefaultAddExp;
  // Food only gives: a negative amount would be a hidden trap in the scene.
  if (!Rules::ReadInt(fields, "addSp", DefaultAddSp, 0, 100000, addSp) ||
      !Rules::ReadInt(fields, "addExp", DefaultAddExp, 0, 100000, addExp)) {
    return false;
  }
  // Reached only with valid amounts: an entry with just "addSp" 5 gives 5 and the default 1.
  auto& food = object.AddComponent<FastFoodItem_InScene>();
  food.SetAmounts(addSp, addExp);
  Rules::ApplyEnabled(food, fields);
  return true;
}

}  // namespace Zavrin
