#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderTexture.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Zavrin {

/// The live skin previews of the menu: one camera per skin among this object's children,
/// each with the skin's preview model as its first child, drawing into its own render
/// texture. The level form shows texture i on its i-th skin item.
class SkinComponent : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "SkinComponent"; }

  /// Texture size of each preview, pixels.
  int TextureWidth = 256;
  int TextureHeight = 256;

  /// One per preview camera, in the order of the skin ids (9001, 9002 ...).
  const std::vector<std::shared_ptr<Engine::RenderTexture>>& RenderTextures() const {
    return _renderTextures;
  }
  /// Shows or hides every preview model.
  void ActiveSkinModel(bool isShow);
  std::size_t PreviewCount() const { return _skinCameras.size(); }
  /// Whether the preview models are shown now.
  bool IsShowingModels() const;

 protected:
  void Awake() override;

 private:
  std::vector<std::shared_ptr<Engine::RenderTexture>> _renderTextures;
  std::vector<Engine::Camera*> _skinCameras;
  std::vector<Engine::Transform*> _skinZavrinPoints;
};

}  // namespace Zavrin
