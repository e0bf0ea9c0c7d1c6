#include "app/input/ControlBindings.h"

#include <algorithm>

namespace Zavrin::App {

namespace {

std::optional<std::string_view> Find(std::span<const KeyControl> table, Key key) {
  for (const KeyControl& binding : table) {
    if (binding.key == key) return binding.control;
  }
  return std::nullopt;
}

std::optional<std::string_view> Find(std::span<const PadControl> table, PadButton button) {
  for (const PadControl& binding : table) {
    if (binding.button == button) return binding.control;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> ControlOfKey(Key key) { return Find(KeyControls, key); }

std::optional<std::string_view> ControlOfPadButton(PadButton button) { return Find(PadControls, button); }

std::optional<std::string_view> NavigationOfKey(Key key) { return Find(KeyNavigation, key); }

std::optional<std::string_view> NavigationOfPadButton(PadButton button) {
  return Find(PadNavigation, button);
}

std::optional<Engine::Vec2> AxisOfKey(Key key) {
  for (const KeyAxis& binding : KeyAxes) {
    if (binding.key == key) return binding.direction;
  }
  return std::nullopt;
}

std::optional<Engine::Vec2> AxisOfPadButton(PadButton button) {
  for (const PadAxisButton& binding : PadAxisButtons) {
    if (binding.button == button) return binding.direction;
  }
  return std::nullopt;
}

Engine::Vec2 CombineAxes(std::span<const Engine::Vec2> pushes) {
  Engine::Vec2 sum(0.0f);
  for (const Engine::Vec2& push : pushes) sum += push;
  sum = glm::clamp(sum, Engine::Vec2(-1.0f), Engine::Vec2(1.0f));
  const float length = glm::length(sum);
  return length > 1.0f ? sum / length : sum;
}

Engine::Vec2 PadStickAxes(float x, float y) {
  Engine::Vec2 axes = glm::clamp(Engine::Vec2(x, -y), Engine::Vec2(-1.0f), Engine::Vec2(1.0f));
  const float length = glm::length(axes);
  if (length <= PadDeadZone) return Engine::Vec2(0.0f);
  const float scaled = std::min(1.0f, (length - PadDeadZone) / (1.0f - PadDeadZone));
  return axes / length * scaled;
}

}  // namespace Zavrin::App
