#pragma once

#include <memory>

#include "game/Entity/NormalEntityLogic.h"

namespace Engine {
class RenderTexture;
class MiniMap;
class Camera;
}  // namespace Engine

namespace Zavrin {

/// The minimap camera entity: its child "MiniMap" keeps a camera (tagged "MiniMapCamera")
/// above the player, drawing into a texture the HUD shows. Leaves when a game ends.
class MapCamera final : public NormalEntityLogic {
 public:
  static constexpr int TextureSize = 256;

  std::string_view TypeName() const override { return "MapCamera"; }

  void OnShow(const std::any& userData) override;
  void OnHide(bool isShutdown, const std::any& userData) override;

  /// The minimap component on the child "MiniMap"; null when the template has none.
  Engine::MiniMap* GetMiniMap() const;
  /// The camera the minimap moves; null when there is none.
  Engine::Camera* GetMapCamera() const;
  /// What the minimap camera draws into (null without a camera or a render system).
  const std::shared_ptr<Engine::RenderTexture>& MapTexture() const { return m_Texture; }

 private:
  std::shared_ptr<Engine::RenderTexture> m_Texture;
};

}  // namespace Zavrin
