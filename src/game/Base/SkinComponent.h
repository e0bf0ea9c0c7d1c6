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

/// The live skin previews of the menu: one camera per skin among this object's children
/// (inactive ones included, in hierarchy order), each with the skin's preview model as its
/// first child, drawing into its own render texture. The level form shows texture i on its
/// i-th skin item, so cameras, textures and items share the order of the skin ids.
class SkinComponent : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "SkinComponent"; }

  /// Texture size of each preview, pixels.
  int TextureWidth = 256;
  int TextureHeight = 256;

  /// One per preview camera. The cameras are collected on first use (or at start), once the
  /// whole tree is built.
  const std::vector<std::shared_ptr<Engine::RenderTexture>>& RenderTextures();
  /// Shows or hides every preview model; the preview cameras draw only while they show.
  void ActiveSkinModel(bool isShow);
  std::size_t PreviewCount();
  /// Whether any preview model is shown now.
  bool IsShowingModels();

 protected:
  void Start() override;

 private:
  void Collect();

  bool m_Collected = false;
  std::vector<std::shared_ptr<Engine::RenderTexture>> _renderTextures;
  std::vector<Engine::Camera*> _skinCameras;
  std::vector<Engine::Transform*> _skinZavrinPoints;
};

}  // namespace Zavrin
