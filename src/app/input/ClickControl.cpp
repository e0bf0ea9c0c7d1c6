#include "app/input/ClickControl.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace Zavrin::App {

bool ClickControl(Engine::World& world, std::string_view name) {
  bool clicked = false;
  world.ForEachObject(false, [&](const Engine::Object& object) {
    if (object.GetName() != name) return true;
    if (auto* button = object.GetComponent<Engine::Button>(); button != nullptr && button->IsInteractable()) {
      clicked = button->Click();
    } else if (auto* toggle = object.GetComponent<Engine::Toggle>();
               toggle != nullptr && toggle->IsInteractable()) {
      toggle->SetIsOn(!toggle->IsOn());
      clicked = true;
    }
    return !clicked;
  });
  return clicked;
}

}  // namespace Zavrin::App
