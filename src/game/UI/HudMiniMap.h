#pragma once

#include "engine/core/ObjectRef.h"

namespace Engine {
class RawImage;
class World;
}  // namespace Engine

namespace Zavrin {

/// The HUD's minimap view: the raw image that shows what the minimap camera (tagged
/// "MiniMapCamera") draws. A camera without a target texture gets one, so it draws into the
/// image instead of over the map.
class HudMiniMap {
 public:
  static constexpr const char* MiniMapCameraTag = "MiniMapCamera";
  /// Side of the texture made for a minimap camera that has none.
  static constexpr int TextureSize = 256;

  void SetImage(Engine::RawImage* image) { _miniMapImage = image; }
  /// Forgets the camera (a new scene or a new game's camera): the next update looks it up anew.
  void Reset() { _miniMapCamera.Reset(); }
  /// Finds the camera when needed and shows its texture.
  void Update(Engine::World& world);

 private:
  Engine::RawImage* _miniMapImage = nullptr;
  Engine::ObjectRef _miniMapCamera;
};

}  // namespace Zavrin
