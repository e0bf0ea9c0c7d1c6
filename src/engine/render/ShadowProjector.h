#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"

namespace Engine {

/// A soft round shadow cast straight down from its object (the blob shadow under a
/// creature). Only its settings live here: the front end draws it on the first surface below
/// within the far distance, `size` world units across times the object's largest scale, on
/// every layer but the ignored ones. Creatures keep the object carrying it on the layer
/// Layers::ShadowLayerName, so that cameras can leave the shadows out.
class ShadowProjector : public Component {
 public:
  std::string_view TypeName() const override { return "ShadowProjector"; }

  /// Diameter in world units before the object's scale.
  float GetSize() const { return m_Size; }
  void SetSize(float size) { m_Size = size; }
  /// 0 (invisible) .. 1 (black); clamped.
  float GetOpacity() const { return m_Opacity; }
  void SetOpacity(float opacity);
  /// How far below the object a surface still takes the shadow, world units.
  float GetFarDistance() const { return m_FarDistance; }
  void SetFarDistance(float distance) { m_FarDistance = distance; }
  /// Layers the shadow does not fall on (bit n = layer n); by default the shadow layer itself.
  std::uint32_t GetIgnoreLayers() const { return m_IgnoreLayers; }
  void SetIgnoreLayers(std::uint32_t mask) { m_IgnoreLayers = mask; }

 private:
  float m_Size = 1.0f;
  float m_Opacity = 0.6f;
  float m_FarDistance = 20.0f;
  std::uint32_t m_IgnoreLayers = Layers::GetMask({Layers::ShadowLayerName});
};

}  // namespace Engine
