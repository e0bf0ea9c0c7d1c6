#include "game/Entity/MapCamera.h"

namespace Zavrin {

void MapCamera::OnShow(const std::any& userData) { NormalEntityLogic::OnShow(userData); }
void MapCamera::OnHide(bool isShutdown, const std::any& userData) {
  NormalEntityLogic::OnHide(isShutdown, userData);
}
Engine::MiniMap* MapCamera::GetMiniMap() const { return nullptr; }
Engine::Camera* MapCamera::GetMapCamera() const { return nullptr; }

}  // namespace Zavrin
