#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine::UiTest {

/// A world with the UI system on a 1280 × 720 screen and helpers to build widgets at fixed
/// pixel rectangles.
class UiTestScene {
 public:
  UiTestScene() : ui(world.GetSystem<UISystem>()), render(world.GetSystem<RenderSystem>()) {
    render.SetScreenSize({1280.0f, 720.0f});
  }

  /// A root canvas covering the screen at scale 1.
  Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, Object* parent = nullptr) {
    Object& object = world.CreateObject(name, parent);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
  }

  /// A widget whose lower-left corner sits at `min` from its parent's lower-left corner.
  Object& MakeWidget(const std::string& name, Object& parent, Vec2 min, Vec2 size) {
    Object& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition(min);
    rect.SetSizeDelta(size);
    return object;
  }

  Image& MakeImage(const std::string& name, Object& parent, Vec2 min, Vec2 size) {
    return MakeWidget(name, parent, min, size).AddComponent<Image>();
  }

  /// One frame with pointer 0 at `position`.
  void Pointer(Vec2 position, bool pressed, int id = 0) {
    ui.GetInput().SetPointer(id, position, pressed);
    world.Step(0.02f);
  }
  void Click(Vec2 position, int id = 0) {
    Pointer(position, true, id);
    Pointer(position, false, id);
  }

  World world;
  UISystem& ui;
  RenderSystem& render;
};

}  // namespace Engine::UiTest
