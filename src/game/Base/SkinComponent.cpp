#include "game/Base/SkinComponent.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "framework/log/Log.h"

namespace Zavrin {

void SkinComponent::Start() { Collect(); }

void SkinComponent::Collect() {
  if (m_Collected) return;
  m_Collected = true;
  _skinCameras = GetObject().GetComponentsInChildren<Engine::Camera>(true);
  _skinZavrinPoints.assign(_skinCameras.size(), nullptr);
  _renderTextures.clear();
  auto& render = GetWorld().GetSystem<Engine::RenderSystem>();
  for (std::size_t i = 0; i < _skinCameras.size(); ++i) {
    Engine::Camera& camera = *_skinCameras[i];
    Engine::Transform& cameraTransform = camera.GetObject().GetTransform();
    if (cameraTransform.GetChildCount() > 0) {
      _skinZavrinPoints[i] = cameraTransform.GetChild(0);
    } else {
      Framework::Log::Warning("Skin preview camera '{0}' has no model.", camera.GetObject().GetName());
    }
    // A camera given its own target in the template keeps it; the others get one each.
    if (camera.GetTargetTexture() == nullptr) {
      camera.SetTargetTexture(render.CreateRenderTexture(TextureWidth, TextureHeight));
    }
    _renderTextures.push_back(camera.GetTargetTexture());
  }
}

const std::vector<std::shared_ptr<Engine::RenderTexture>>& SkinComponent::RenderTextures() {
  Collect();
  return _renderTextures;
}

std::size_t SkinComponent::PreviewCount() {
  Collect();
  return _skinCameras.size();
}

void SkinComponent::ActiveSkinModel(bool isShow) {
  Collect();
  for (Engine::Transform* model : _skinZavrinPoints) {
    if (model != nullptr) model->GetObject().SetActive(isShow);
  }
  // Nobody sees the previews while the models are away (a game is running): their cameras
  // would only redraw empty textures every frame.
  for (Engine::Camera* camera : _skinCameras) camera->SetEnabled(isShow);
}

bool SkinComponent::IsShowingModels() {
  Collect();
  for (Engine::Transform* model : _skinZavrinPoints) {
    if (model != nullptr && model->GetObject().IsActiveSelf()) return true;
  }
  return false;
}

}  // namespace Zavrin
