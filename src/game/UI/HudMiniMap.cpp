/*
 * Keeps a raw image showing the texture that a tagged camera draws into. Update resolves the
 * camera through a kept reference, searches by tag when that yields nothing, and gives the camera
 * a target before handing it to the image.
 */
#include "game/UI/HudMiniMap.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RawImage.h"

namespace Zavrin {

void HudMiniMap::Update(Engine::World& world) {
  if (_miniMapImage == nullptr) return;
  Engine::Object* cameraObject = _miniMapCamera.Get();
  if (cameraObject == nullptr) {
    cameraObject = world.FindWithTag(MiniMapCameraTag);
    if (cameraObject == nullptr) return;
    _miniMapCamera = Engine::ObjectRef(cameraObject);
  }
  auto* camera = cameraObject->GetComponentInChildren<Engine::Camera>(true);
  if (camera == nullptr) return;
  if (camera->GetTargetTexture() == nullptr) {
    // A minimap camera drawing to the screen would cover the map: it draws into the HUD's image.
    camera->SetTargetTexture(cameraObject->GetWorld().GetSystem<Engine::RenderSystem>().CreateRenderTexture(
        TextureSize, TextureSize));
  }
  // Compared first, so the image is touched only when the target differs, as after another camera
  // is found.
  if (_miniMapImage->GetTexture() != camera->GetTargetTexture())
    _miniMapImage->SetTexture(camera->GetTargetTexture());
}

}  // namespace Zavrin
