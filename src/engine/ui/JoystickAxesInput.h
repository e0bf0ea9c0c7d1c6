#pragma once

#include <string_view>

namespace Engine {

class World;

/// The InputState axes through which keyboards, pads and scripts drive the on-screen sticks.
inline constexpr std::string_view HorizontalInputAxis = "Horizontal";
inline constexpr std::string_view VerticalInputAxis = "Vertical";

/// Holds the sticks at these axes (each -1..1) as a thumb would: writes both InputState axes,
/// read in the input pass by sticks whose axes name them, and sets every enabled stick that
/// no pointer holds, since sticks whose axes name no input keep what they are given until a
/// finger moves them. A finger on a stick wins over the keys.
void HoldJoystickAxes(World& world, float horizontal, float vertical);

}  // namespace Engine
