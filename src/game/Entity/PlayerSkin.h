#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/Base/DataIds.h"

namespace Engine {
class Renderer;
}

namespace Zavrin {

/// The creature's body materials, one per skin: element i dresses skin id FirstSkinId + i.
class PlayerSkin final : public Engine::Component {
 public:
  std::string_view TypeName() const override { return "PlayerSkin"; }

  static constexpr int FirstSkinId = DataIds::Levels.first;
  static constexpr int SkinCount = 6;
  /// Path of the body node below the creature's root.
  static constexpr std::string_view BodyPath = "Halvec/Object001";

  std::vector<std::shared_ptr<Engine::Material>> PlayerSkinMaterials;

  /// Dresses `body` in the material of `skinId`. An id outside the six skins, or one this list
  /// holds no material for, logs a warning and leaves the body as it is; false then.
  static bool ApplySkin(Engine::Renderer& body, const std::vector<std::shared_ptr<Engine::Material>>& skins,
                        int skinId);
};

}  // namespace Zavrin
