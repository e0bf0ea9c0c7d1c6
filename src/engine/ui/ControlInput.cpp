/*
 * Looks up an on-screen control by visiting the world's objects and comparing names; both public
 * lookups share one template and differ only in the component type.
 */
#include "engine/ui/ControlInput.h"

#include "engine/core/World.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/VirtualJoystick.h"

namespace Engine {
namespace {

template <class T>
T* FindNamed(const World& world, std::string_view name) {
  T* found = nullptr;
  world.ForEachObject(false, [&](const Object& object) {
    for (T* control : object.GetComponents<T>()) {
      // A disabled control is passed over even when its name matches, so an enabled namesake can
      // still be found.
      if (control->IsEnabled() && control->GetName() == name) {
        found = control;
        return false;
      }
    }
    return true;
  });
  return found;
}

}  // namespace

VirtualJoystick* ControlInput::FindJoystick(const World& world, std::string_view name) {
  return FindNamed<VirtualJoystick>(world, name);
}

ControlButton* ControlInput::FindButton(const World& world, std::string_view name) {
  return FindNamed<ControlButton>(world, name);
}

}  // namespace Engine
