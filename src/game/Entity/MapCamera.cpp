#include "game/Entity/MapCamera.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Entity/MiniMap.h"

namespace Zavrin {

void MapCamera::OnHide(bool isShutdown, const std::any& userData) {
  // The next game hands the minimap its own player; an old target must not be followed
  // while this instance waits in the pool.
  if (MiniMap* map = GetMiniMap(); map != nullptr) map->SetTarget(nullptr);
  NormalEntityLogic::OnHide(isShutdown, userData);
}

MiniMap* MapCamera::GetMiniMap() const {
  const Engine::Transform* child = GetObject().GetTransform().Find(MiniMapChildName);
  return child != nullptr ? child->GetObject().GetComponent<MiniMap>() : nullptr;
}

Engine::Camera* MapCamera::GetMapCamera() const {
  const MiniMap* map = GetMiniMap();
  return map != nullptr ? map->GetCamera() : nullptr;
}

std::shared_ptr<Engine::RenderTexture> MapCamera::MapTexture() const {
  const Engine::Camera* camera = GetMapCamera();
  return camera != nullptr ? camera->GetTargetTexture() : nullptr;
}

}  // namespace Zavrin
