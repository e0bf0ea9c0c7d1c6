#pragma once

#include <string>
#include <utility>

#include "engine/core/Behaviour.h"

namespace Engine {

/// Shows on its object's Text what presses a control on the device last used (the input
/// state's control hint: "J" on a keyboard, "A" on a pad, nothing for a finger or a mouse).
class ControlHint : public Behaviour {
 public:
  std::string_view TypeName() const override { return "ControlHint"; }

  /// Name of the control whose key is shown ("AttackBtn").
  const std::string& GetControl() const { return m_Control; }
  void SetControl(std::string control) { m_Control = std::move(control); }

 protected:
  void LateUpdate() override;

 private:
  std::string m_Control;
};

}  // namespace Engine
