#pragma once

#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/System.h"
#include "engine/ui/InputState.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiScene.h"

namespace Engine {

class ControlButton;
class Graphic;
class VirtualJoystick;
class World;

/// Runs the UI each frame. Its input pass (at the head of the framework phase, so that
/// forms and procedures see this frame's clicks, and in real time, so that a paused game
/// still takes clicks) applies the InputState: the pointers to the widgets, keyboard axes
/// and buttons to the controls, the navigation buttons to the menus' focus. Its update (game time, phase 4)
/// lets the joysticks turn and move their targets. Root canvases cover the RenderSystem's screen size. The
/// application creates it once with world.GetSystem<UISystem>(); the first joystick or control button creates
/// it too. Without it no widget sees input.
class UISystem : public System {
 public:
  explicit UISystem(World& world) : m_World(world) {}

  /// Before the framework's modules.
  int Order() const override { return -1000; }
  void FrameworkUpdate(float dt, float realDt) override;
  void Update(float dt) override;

  /// Written by the front end, the bot or a test before each step.
  InputState& GetInput() { return m_Input; }
  const InputState& GetInput() const { return m_Input; }
  PointerRouter& GetRouter() { return m_Router; }
  /// The keyboard and pad focus of the menus.
  UiNavigator& GetNavigator() { return m_Navigator; }
  const UiNavigator& GetNavigator() const { return m_Navigator; }

  /// Runs the input pass now (FrameworkUpdate does this each frame).
  void ProcessInput();
  /// A fresh snapshot: graphics back to front, for the front end to draw and tests to check.
  std::vector<UiDrawItem> CollectDrawItems() const;
  /// The topmost graphic under a screen point, as the pointers see it now.
  Graphic* Raycast(const Vec2& screenPoint) const;

  // Joysticks and control buttons join and leave by themselves.
  void Add(VirtualJoystick& joystick) { m_Joysticks.Add(joystick); }
  void Remove(const VirtualJoystick& joystick) { m_Joysticks.Remove(joystick); }
  void Add(ControlButton& button) { m_Buttons.Add(button); }
  void Remove(const ControlButton& button) { m_Buttons.Remove(button); }

 private:
  World& m_World;
  InputState m_Input;
  PointerRouter m_Router;
  UiNavigator m_Navigator;
  UiScene m_Scene;
  ComponentList<VirtualJoystick> m_Joysticks;
  ComponentList<ControlButton> m_Buttons;
};

}  // namespace Engine
