#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

/// Draws a static mesh with the object's transform.
class MeshRenderer : public Renderer {
 public:
  explicit MeshRenderer(std::string mesh = "box") : Renderer(std::move(mesh)) {}
  std::string_view TypeName() const override { return "MeshRenderer"; }
};

}  // namespace Engine
