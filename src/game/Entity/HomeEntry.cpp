/*
 * Moves the player through a door and records which side they end on. Loading checks the template
 * entry and creates the door; later a trigger contact fires the HUD event, updates the shared
 * inside flag and repositions the player.
 */
#include "game/Entity/HomeEntry.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateFieldRules.h"
#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/Constant.h"
#include "game/Base/GameEntry.h"
#include "game/Event/ShowHomeUiEventArgs.h"

namespace Zavrin {

void HomeEntry::OnTriggerEnter(Engine::Collider& other) {
  if (other.GetLayer() != Constant::Layer::PlayerLayer) return;
  // The event pool is reached through GameEntry, so this check must come first.
  if (!GameEntry::IsReady()) {
    Framework::Log::Warning("Door '{0}' was passed while the game is not running.", GetObject().GetName());
    return;
  }
  Framework::EventPool& events = GameEntry::Event();
  auto* args = events.Acquire<ShowHomeUiEventArgs>();
  args->Fill(!_isHideHomeIcon);
  events.Fire(this, args);
  // One flag drives both results: true sends false for the icon and marks the player inside, false
  // does the reverse.
  IsEnterRoom = _isHideHomeIcon;
  other.GetTransform().SetPosition(_toPoint);
}

bool HomeEntry::AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields) {
  namespace Rules = Engine::TemplateFieldRules;
  if (!Rules::CheckKnown(fields, {"toPoint", "isHideHomeIcon"})) return false;
  if (!fields.Has("toPoint")) {
    fields.Error("field 'toPoint': a door needs the point it leads to");
    return false;
  }
  // The component is added only after both checks pass, so a rejected entry leaves no door on the
  // object.
  auto& door = object.AddComponent<HomeEntry>();
  door.SetDestination(fields.GetVec3("toPoint", Engine::Vec3(0.0f)), fields.Bool("isHideHomeIcon", false));
  Rules::ApplyEnabled(door, fields);
  return true;
}

}  // namespace Zavrin
