#pragma once

#include <vector>

#include "engine/core/System.h"
#include "engine/ui/InputState.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiScene.h"

namespace Engine {

class Graphic;
class World;

/// Runs the UI each frame. Its input pass (at the head of the framework phase, so that
/// forms and procedures see this frame's clicks, and in real time, so that a paused game
/// still takes clicks) applies the InputState: the screen size to the root canvases, the
/// pointers to the widgets, keyboard axes and buttons to the controls. Its update (game
/// time, phase 4) lets the joysticks turn and move their targets. The application creates
/// it once with world.GetSystem<UISystem>(); without it no widget sees input.
class UISystem : public System {
 public:
  explicit UISystem(World& world) : m_World(world) {}

  /// Before the framework's modules.
  int Order() const override { return -1000; }
  void FrameworkUpdate(float dt, float realDt) override;
  void Update(float dt) override;

  /// Written by the front end, the bot or a test before each step.
  InputState& GetInput() { return m_Input; }
  PointerRouter& GetRouter() { return m_Router; }

  /// Runs the input pass now (FrameworkUpdate does this each frame).
  void ProcessInput();
  /// A fresh snapshot: graphics back to front, for the front end to draw and tests to check.
  std::vector<UiDrawItem> CollectDrawItems() const;
  /// The topmost graphic under a screen point, as the pointers see it now.
  Graphic* Raycast(const Vec2& screenPoint) const;

 private:
  void ApplyScreenSize();

  World& m_World;
  InputState m_Input;
  PointerRouter m_Router;
  UiScene m_Scene;
};

}  // namespace Engine
