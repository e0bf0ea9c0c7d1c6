#pragma once

namespace Engine {

class CanvasGroup;

/// What the canvas groups above a widget add up to.
struct CanvasGroupState {
  float alpha = 1.0f;          // product of the groups' alphas
  bool interactable = true;    // every group interactable
  bool blocksRaycasts = true;  // every group lets raycasts hit

  /// Folds in one more enabled group. Returns false when the group ignores the groups
  /// above it (a walk upward stops there; a walk downward starts afresh before it).
  bool Apply(const CanvasGroup& group);
};

}  // namespace Engine
