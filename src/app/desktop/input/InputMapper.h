#pragma once

#include <memory>

union SDL_Event;

namespace Engine {
class World;
}

namespace Zavrin::Desktop {

/// Turns the window's mouse, touch, keyboard and game-controller events into the engine's
/// input state, so that every control does exactly what its on-screen widget does.
class InputMapper {
 public:
  InputMapper();
  ~InputMapper();
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  /// Before the frame's events are handled.
  void BeginFrame(Engine::World& world);
  /// One event; windowWidth, windowHeight: the window's size in pixels (pointer positions).
  void HandleEvent(const SDL_Event& event, Engine::World& world, int windowWidth, int windowHeight);
  /// After the frame's events: held keys and sticks become joystick axes and button presses.
  void EndFrame(Engine::World& world);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace Zavrin::Desktop
