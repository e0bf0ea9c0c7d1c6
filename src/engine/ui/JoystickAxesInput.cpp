/*
 * Passes one pair of axis values to the input state and directly to the sticks.
 */
#include "engine/ui/JoystickAxesInput.h"

#include "engine/core/World.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VirtualJoystick.h"

namespace Engine {

void HoldJoystickAxes(World& world, float horizontal, float vertical) {
  InputState& input = world.GetSystem<UISystem>().GetInput();
  input.SetAxis(HorizontalInputAxis, horizontal);
  input.SetAxis(VerticalInputAxis, vertical);
  for (VirtualJoystick* stick : world.FindComponents<VirtualJoystick>()) {
    // Sticks get the arguments as passed, not the values SetAxis clamped.
    if (stick->IsEnabled() && !stick->IsHeld()) stick->SetAxes(horizontal, vertical);
  }
}

}  // namespace Engine
