/*
 * Combines canvas groups by walking from an object up through its parents, folding each group into
 * a state that starts neutral.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace Engine {

bool CanvasGroupState::Apply(const CanvasGroup& group) {
  // A disabled group changes nothing, and its ignore flag doesn't end the walk.
  if (!group.IsEnabled()) return true;
  alpha *= group.GetAlpha();
  interactable = interactable && group.IsInteractable();
  blocksRaycasts = blocksRaycasts && group.GetBlocksRaycasts();
  return !group.GetIgnoreParentGroups();
}

void CanvasGroup::SetAlpha(float alpha) { m_Alpha = std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroupState CanvasGroup::Evaluate(const Object& object) {
  CanvasGroupState state;
  bool goOn = true;
  for (const Transform* t = &object.GetTransform(); t != nullptr && goOn; t = t->GetParent()) {
    t->GetObject().ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
      // Apply comes first so it runs even after another group on this object has ended the walk.
      goOn = state.Apply(group) && goOn;
      return true;
    });
  }
  return state;
}

}  // namespace Engine
