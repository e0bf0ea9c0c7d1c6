#pragma once

#include <string>

#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class ToggleGroup;

/// An on/off switch: a click while interactable flips it; onValueChanged carries the new
/// value. In a group, switching one on switches the others off.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  ~Toggle() override;
  std::string_view TypeName() const override { return "Toggle"; }

  bool IsOn() const { return m_IsOn; }
  /// Notifies listeners when the value changes.
  void SetIsOn(bool isOn);
  void SetIsOnWithoutNotify(bool isOn);
  UiEvent<bool>& OnValueChanged() { return m_OnValueChanged; }

  ToggleGroup* GetGroup() const { return m_Group; }
  /// Joins `group` (nullptr: leaves). Joining while on switches the group's others off.
  void SetGroup(ToggleGroup* group);

  /// Name of the form operation the layout binds to a change ("OnToggleValueChange").
  const std::string& GetOnValueChangedOperation() const { return m_OnValueChangedOperation; }
  void SetOnValueChangedOperation(std::string operation) { m_OnValueChangedOperation = std::move(operation); }

  /// Path of the checkmark object below this toggle ("Background/Checkmark"); it is shown
  /// exactly while the toggle is on (checked again whenever the toggle goes live, so a
  /// template may name a checkmark that is built after the toggle). Empty: none.
  const std::string& GetGraphicPath() const { return m_GraphicPath; }
  void SetGraphicPath(std::string path);

  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void OnEnable() override;

 private:
  friend class ToggleGroup;
  void Set(bool isOn, bool notify);
  void ShowCheckmark() const;

  bool m_IsOn = false;
  UiEvent<bool> m_OnValueChanged;
  ToggleGroup* m_Group = nullptr;
  std::string m_OnValueChangedOperation;
  std::string m_GraphicPath;
};

}  // namespace Engine
