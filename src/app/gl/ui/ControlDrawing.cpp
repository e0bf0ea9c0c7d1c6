/*
 * Works out what on-screen buttons and joysticks do to the graphics under them: hide them or shift
 * them with the thumb. EvaluateControlDrawing gathers this by walking from a graphic up through
 * its parents, while JoystickNeedingKnob tells which sticks have no thumb object of their own.
 */
#include "app/gl/ui/ControlDrawing.h"

#include "engine/core/Object.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualJoystick.h"

namespace Zavrin::Gl {

Engine::Vec2 ThumbOffsetPixels(const Engine::VirtualJoystick& joystick) {
  const auto* rect = joystick.GetObject().GetComponent<Engine::RectTransform>();
  if (rect == nullptr) return Engine::Vec2(0.0f);
  // With a canvas factor of 2 and a world scale of 1.5, an offset of 10 units becomes 30 pixels;
  // the x scale serves both axes.
  const float pixelsPerUnit = rect->GetCanvasScaleFactor() * rect->GetWorldFrame().scale.x;
  return joystick.GetThumbOffset() * pixelsPerUnit;
}

ControlDrawing EvaluateControlDrawing(const Engine::Graphic& graphic) {
  ControlDrawing drawing;
  const Engine::Transform* child = nullptr;
  for (const Engine::Transform* t = &graphic.GetObject().GetTransform(); t != nullptr; t = t->GetParent()) {
    const Engine::Object& object = t->GetObject();
    for (const auto* button : object.GetComponents<Engine::ControlButton>()) {
      if (button->IsEnabled() && !button->IsVisible()) drawing.hidden = true;
    }
    for (const auto* stick : object.GetComponents<Engine::VirtualJoystick>()) {
      if (!stick->IsEnabled()) continue;
      if (!stick->IsVisible()) drawing.hidden = true;
      // `child` is the step just below the stick on the way up, so the thumb and everything under
      // it move while the stick's other graphics stay.
      if (child != nullptr && child->GetObject().GetName() == JoystickThumbName)
        drawing.offset += ThumbOffsetPixels(*stick);
    }
    if (drawing.hidden) return drawing;
    child = t;
  }
  return drawing;
}

const Engine::VirtualJoystick* JoystickNeedingKnob(const Engine::Object& object) {
  const auto* stick = object.GetComponent<Engine::VirtualJoystick>();
  if (stick == nullptr || !stick->IsEnabled() || !stick->IsVisible()) return nullptr;
  // Looks at direct children, the same level at which EvaluateControlDrawing recognises a thumb.
  for (const Engine::Transform* child : object.GetTransform().GetChildren()) {
    if (child->GetObject().GetName() == JoystickThumbName) return nullptr;
  }
  return stick;
}

}  // namespace Zavrin::Gl
