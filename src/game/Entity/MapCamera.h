#pragma once

#include <memory>

#include "game/Entity/NormalEntityLogic.h"

namespace Engine {
class RenderTexture;
class Camera;
}  // namespace Engine

namespace Zavrin {

class MiniMap;

/// The minimap camera entity: its child "MiniMap" keeps a camera (tagged "MiniMapCamera")
/// above its target, drawing into a texture the HUD shows. The game mode hands it the player.
/// Leaves when a game ends.
class MapCamera final : public NormalEntityLogic {
 public:
  static constexpr std::string_view MiniMapChildName = "MiniMap";

  std::string_view TypeName() const override { return "MapCamera"; }

  void OnHide(bool isShutdown, const std::any& userData) override;

  /// The minimap component on the child "MiniMap"; null when the template has none.
  MiniMap* GetMiniMap() const;
  /// The camera the minimap moves; null when there is none.
  Engine::Camera* GetMapCamera() const;
  /// What the minimap camera draws into; null without a camera or a target texture.
  std::shared_ptr<Engine::RenderTexture> MapTexture() const;
};

}  // namespace Zavrin
