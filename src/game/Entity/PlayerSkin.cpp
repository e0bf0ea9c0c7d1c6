/*
 * Puts the material of a skin id on a body renderer, and leaves the body untouched if the id or
 * the list does not fit.
 */
#include "game/Entity/PlayerSkin.h"

#include "engine/render/Renderer.h"
#include "framework/log/Log.h"

namespace Zavrin {

bool PlayerSkin::ApplySkin(Engine::Renderer& body,
                           const std::vector<std::shared_ptr<Engine::Material>>& skins, int skinId) {
  // Id 9003 gives index 2; 9007 gives 6 and is refused.
  const int index = skinId - FirstSkinId;
  if (index < 0 || index >= SkinCount) {
    Framework::Log::Warning("皮肤Id错误");
    return false;
  }
  if (static_cast<std::size_t>(index) >= skins.size() || skins[index] == nullptr) {
    Framework::Log::Warning("The player's skin list holds no material for the skin id {0}.", skinId);
    return false;
  }
  body.SetSharedMaterial(skins[index]);
  return true;
}

}  // namespace Zavrin
