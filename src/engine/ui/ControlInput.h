#pragma once

#include <string_view>

namespace Engine {

class ControlButton;
class VirtualJoystick;
class World;

/// Finds the on-screen controls by name, as the game does ("Joystick"). Only controls on
/// active objects and enabled are found; nullptr when none has the name.
class ControlInput {
 public:
  static VirtualJoystick* FindJoystick(const World& world, std::string_view name);
  static ControlButton* FindButton(const World& world, std::string_view name);
};

}  // namespace Engine
