/*
 * Looks up keys and pad buttons in the header's tables, and turns stick pushes into one vector
 * within the unit circle.
 */
#include "app/desktop/input/ControlBindings.h"

#include <algorithm>

namespace Zavrin::Desktop {

std::optional<std::string_view> ControlOfKey(SDL_Scancode key) {
  for (const KeyControl& binding : KeyControls) {
    if (binding.key == key) return binding.control;
  }
  return std::nullopt;
}

std::optional<std::string_view> ControlOfPadButton(SDL_GameControllerButton button) {
  for (const PadControl& binding : PadControls) {
    if (binding.button == button) return binding.control;
  }
  return std::nullopt;
}

std::optional<Engine::Vec2> AxisOfKey(SDL_Scancode key) {
  for (const KeyAxis& binding : KeyAxes) {
    if (binding.key == key) return binding.direction;
  }
  return std::nullopt;
}

std::optional<Engine::Vec2> AxisOfPadButton(SDL_GameControllerButton button) {
  for (const PadAxisButton& binding : PadAxisButtons) {
    if (binding.button == button) return binding.direction;
  }
  return std::nullopt;
}

Engine::Vec2 CombineAxes(std::span<const Engine::Vec2> pushes) {
  Engine::Vec2 sum(0.0f);
  for (const Engine::Vec2& push : pushes) sum += push;
  // Cut per axis first, so that two keys for one direction count once: W, Up and D add to (1, 2),
  // become (1, 1) and end as about (0.71, 0.71).
  sum = glm::clamp(sum, Engine::Vec2(-1.0f), Engine::Vec2(1.0f));
  const float length = glm::length(sum);
  return length > 1.0f ? sum / length : sum;
}

Engine::Vec2 PadStickAxes(Sint16 x, Sint16 y) {
  // -32768 / 32767 lies just below -1, hence the lower bound.
  const auto unit = [](Sint16 value) { return std::max(-1.0f, static_cast<float>(value) / 32767.0f); };
  Engine::Vec2 axes(unit(x), -unit(y));
  const float length = glm::length(axes);
  if (length <= PadDeadZone) return Engine::Vec2(0.0f);
  // Starts from zero at the dead zone's edge, so nothing jumps: a deflection of 0.6 gives 0.4 /
  // 0.8 = 0.5.
  const float scaled = std::min(1.0f, (length - PadDeadZone) / (1.0f - PadDeadZone));
  return axes / length * scaled;
}

}  // namespace Zavrin::Desktop
