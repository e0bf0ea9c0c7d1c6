#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// Lets pointers hit the graphics of the canvas on its object. A canvas without one takes
/// pointers as its parent canvas does (a root canvas takes them); switching a raycaster off
/// makes its canvas, and the canvases below without an enabled raycaster of their own, deaf
/// to pointers while they are still drawn. Adding one adds a Canvas when there is none.
class GraphicRaycaster : public Component {
 public:
  std::string_view TypeName() const override { return "GraphicRaycaster"; }
  using KindClass = GraphicRaycaster;
  static constexpr std::uint32_t KindBit = ComponentKind::GraphicRaycaster;
  std::uint32_t Kinds() const override { return KindBit; }

 protected:
  void OnAdded() override;
};

}  // namespace Engine
