#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// Base of the widgets a user operates (buttons, toggles, sliders).
class Selectable : public Component {
 public:
  bool GetInteractable() const { return m_Interactable; }
  void SetInteractable(bool interactable) { m_Interactable = interactable; }
  /// Own flag, active and enabled, and every canvas group above lets it be operated.
  bool IsInteractable() const;

 protected:
  Selectable() = default;

 private:
  bool m_Interactable = true;
};

}  // namespace Engine
