#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace Testing {

/// A UI object whose rectangle sits at `min` pixels from its parent's lower left corner and is
/// `size` pixels large (anchors and pivot at the lower left), for tests that point at pixels.
inline Engine::Object& PlaceWidget(Engine::World& world, const std::string& name, Engine::Object& parent,
                                   Engine::Vec2 min, Engine::Vec2 size) {
  Engine::Object& object = world.CreateObject(name, &parent);
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetPivot({0, 0});
  rect.SetAnchoredPosition(min);
  rect.SetSizeDelta(size);
  return object;
}

}  // namespace Testing
