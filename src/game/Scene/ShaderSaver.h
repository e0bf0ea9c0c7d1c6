#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/LightmapSettings.h"

namespace Engine {
class FieldReader;
class Object;
}  // namespace Engine

namespace Zavrin {

/// Puts a scene's baked lighting back at start: a scene loaded on top of another would keep the
/// other's lightmaps otherwise. Only in a playing game; a tool that builds the scene without
/// playing it keeps the lighting as it is. Writes the number of lightmaps as a warning, so a
/// scene that lost its lightmaps shows in the log.
///
/// Template: { "type": "ShaderSaver", "lightmapFar": [...], "lightmapNear": [...],
///             "mode": "NonDirectional" | "CombinedDirectional",
///             "lightmapDatas": [{"lightmapColor": "...", "lightmapDir": "..."}], "lightProbes": "" }
class ShaderSaver : public Engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "ShaderSaver"; }

  /// Colour lightmaps (far) paired with direction ones (near) into as many records as the
  /// longer list has; a missing partner is "". Kept for the asset; the start applies
  /// `lightmapDatas`.
  static std::vector<Engine::LightmapData> PairLightmaps(const std::vector<std::string>& far,
                                                         const std::vector<std::string>& near);

  std::vector<std::string> lightmapFar;
  std::vector<std::string> lightmapNear;
  Engine::LightmapsMode mode = Engine::LightmapsMode::NonDirectional;
  std::vector<Engine::LightmapData> lightmapDatas;
  std::string lightProbes;

  void Start() override;

  static bool AddFromTemplate(Engine::Object& object, const Engine::FieldReader& fields);
};

}  // namespace Zavrin
