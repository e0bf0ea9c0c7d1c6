#include "game/UI/HudHomePointer.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/Entity/HomeEntry.h"

namespace Zavrin {

void HudHomePointer::SetShown(bool shown) {
  if (_homeTransform != nullptr) _homeTransform->GetObject().SetActive(shown);
}

void HudHomePointer::Update(Engine::World& world) {
  if (_homeTransform == nullptr) return;
  Engine::Object& pointer = _homeTransform->GetObject();
  if (!_homePoint) _homePoint = Engine::ObjectRef(world.FindWithTag(HomeEntryTag));
  Engine::Object* home = _homePoint.Get();
  if (home == nullptr) {
    pointer.SetActive(false);
    return;
  }
  if (!pointer.IsActiveSelf() && !HomeEntry::IsEnterRoom) pointer.SetActive(true);
  const Engine::Camera* camera = Engine::Camera::GetMain(world);
  if (camera == nullptr) return;
  // Above the door's top edge (the door is a unit quad scaled to its size), so the marker
  // never hides the door and its opening animation.
  const Engine::Transform& door = home->GetTransform();
  const Engine::Vec3 top = door.GetPosition() + door.Up() * (0.5f * door.GetLossyScale().y);
  const Engine::Vec3 screen = camera->WorldToScreenPoint(top);
  if (screen.z <= 0.0f) return;
  const float halfMarker = 0.5f * _homeTransform->GetScreenRect().size.y;
  _homeTransform->SetScreenPosition(Engine::Vec2(screen.x, screen.y + halfMarker * (1.0f + MarginOfHalf)));
}

}  // namespace Zavrin
