#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class Toggle;

/// Keeps at most one of its toggles on (radio buttons). Toggles join through
/// Toggle::SetGroup; a destroyed group releases its toggles and vice versa.
class ToggleGroup : public Component {
 public:
  ~ToggleGroup() override;
  std::string_view TypeName() const override { return "ToggleGroup"; }

  /// Whether the last toggle that is on may be switched off by clicking it.
  bool GetAllowSwitchOff() const { return m_AllowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }
  const std::vector<Toggle*>& GetToggles() const { return m_Toggles; }
  bool AnyTogglesOn() const;

  // Called by Toggle.
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  /// `toggle` was switched on: switches the others off (with notification).
  void NotifyToggleOn(Toggle& toggle);

 private:
  std::vector<Toggle*> m_Toggles;
  bool m_AllowSwitchOff = false;
};

}  // namespace Engine
