#include "app/input/PointerMapping.h"

#include <algorithm>

namespace Zavrin::App {

Engine::Vec2 WindowToScreen(Engine::Vec2 windowPoint, Engine::Vec2 windowSize, Engine::Vec2 screenSize) {
  const Engine::Vec2 size = glm::max(windowSize, Engine::Vec2(1.0f));
  const Engine::Vec2 fraction((windowPoint.x + 0.5f) / size.x, (size.y - windowPoint.y - 0.5f) / size.y);
  return fraction * screenSize;
}

Engine::Vec2 TouchToScreen(Engine::Vec2 normalized, Engine::Vec2 screenSize) {
  const Engine::Vec2 clamped = glm::clamp(normalized, Engine::Vec2(0.0f), Engine::Vec2(1.0f));
  return Engine::Vec2(clamped.x, 1.0f - clamped.y) * screenSize;
}

}  // namespace Zavrin::App
