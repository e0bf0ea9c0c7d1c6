/*
 * Answers whether a widget may be operated, asking the canvas groups only after its own state
 * passes.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
  return m_Interactable && IsActiveAndEnabled() && CanvasGroup::Evaluate(GetObject()).interactable;
}

}  // namespace Engine
