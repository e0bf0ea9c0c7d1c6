#pragma once

namespace Engine {

class World;

/// Draws what the render components of a world describe. The desktop front end implements
/// it; headless runs have none. Called once per frame after World::Step.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Draws every enabled camera (render-texture cameras first, then by depth) and the UI.
  virtual void Render(World& world) = 0;
};

}  // namespace Engine
