/*
 * Connects the operation names that a form's widgets carry to the logic of that form.
 * BindWidgetOperations collects the buttons, toggles, sliders and control buttons under the
 * logic's object and hands their events and names to one Binder. The Binder adds a listener that
 * calls the operation by name and passes the widget as sender. The logic must already be linked to
 * its form, because the error message for an unknown operation reads the logic type name from
 * there.
 */
#include "framework/ui/WidgetOperations.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/log/Log.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"

namespace Framework {

namespace {

/// "Panel/StartButton" below the form's root; the root's own name for the root itself.
std::string PathBelow(const Engine::Object& root, const Engine::Object& object) {
  if (&object == &root) return root.GetName();
  std::string path = object.GetName();
  // Climbs from the object's parent and puts each name in front, stopping before the root. The
  // null test ends the climb for an object that is not below the root.
  for (const Engine::Transform* t = object.GetTransform().GetParent();
       t != nullptr && &t->GetObject() != &root; t = t->GetParent()) {
    path = t->GetObject().GetName() + "/" + path;
  }
  return path;
}

class Binder {
 public:
  Binder(UIFormLogic& logic, std::string_view assetName) : m_Logic(logic), m_AssetName(assetName) {}

  template <class... Args>
  void Bind(Engine::UiEvent<Args...>& event, const std::string& operation, Engine::Object& widget,
            std::string_view widgetType) {
    // A widget without an operation name is normal and is passed over without a message.
    if (operation.empty()) return;
    if (!m_Logic.HasOperation(operation)) {
      Log::Error("UI form '{0}': {1} '{2}' calls operation '{3}', which form logic '{4}' does not have.",
                 m_AssetName, widgetType, PathBelow(m_Logic.GetObject(), widget), operation,
                 m_Logic.GetUIForm().GetLogicTypeName());
    }
    // The listener copies the two pointers and the name, since the Binder is gone by the time an
    // event fires. The event's own arguments are dropped, so an operation that needs a slider's
    // new value has to read it from the sender.
    UIFormLogic* logic = &m_Logic;
    Engine::Object* sender = &widget;
    // Widgets live in the form's tree, so they never outlive the logic they call.
    event.AddListener([logic, sender, operation](Args...) { logic->CallOperation(operation, sender); });
    // Counts bound events, not widgets: a control button that names all three operations adds 3.
    ++m_Count;
  }
  int Count() const { return m_Count; }

 private:
  UIFormLogic& m_Logic;
  std::string_view m_AssetName;
  int m_Count = 0;
};

}  // namespace

int BindWidgetOperations(UIFormLogic& logic, std::string_view assetName) {
  Engine::Object& root = logic.GetObject();
  Binder binder(logic, assetName);
  for (Engine::Button* button : root.GetComponentsInChildren<Engine::Button>(true)) {
    binder.Bind(button->OnClick(), button->GetOnClickOperation(), button->GetObject(), "button");
  }
  for (Engine::Toggle* toggle : root.GetComponentsInChildren<Engine::Toggle>(true)) {
    binder.Bind(toggle->OnValueChanged(), toggle->GetOnValueChangedOperation(), toggle->GetObject(),
                "toggle");
  }
  for (Engine::Slider* slider : root.GetComponentsInChildren<Engine::Slider>(true)) {
    binder.Bind(slider->OnValueChanged(), slider->GetOnValueChangedOperation(), slider->GetObject(),
                "slider");
  }
  for (Engine::ControlButton* control : root.GetComponentsInChildren<Engine::ControlButton>(true)) {
    binder.Bind(control->OnDown(), control->GetOnDownOperation(), control->GetObject(), "control button");
    binder.Bind(control->OnPressed(), control->GetOnPressedOperation(), control->GetObject(),
                "control button");
    binder.Bind(control->OnUp(), control->GetOnUpOperation(), control->GetObject(), "control button");
  }
  return binder.Count();
}

}  // namespace Framework
