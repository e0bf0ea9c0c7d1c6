#pragma once

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroupState.h"

namespace Engine {

class Object;

/// Alpha and interactivity for a whole subtree of widgets. Nested groups multiply their
/// alphas and AND their flags, unless a group ignores the groups above it.
class CanvasGroup : public Component {
 public:
  std::string_view TypeName() const override { return "CanvasGroup"; }
  using KindClass = CanvasGroup;
  static constexpr std::uint32_t KindBit = ComponentKind::CanvasGroup;
  std::uint32_t Kinds() const override { return KindBit; }

  float GetAlpha() const { return m_Alpha; }
  /// Clamped to 0..1.
  void SetAlpha(float alpha);
  bool IsInteractable() const { return m_Interactable; }
  void SetInteractable(bool interactable) { m_Interactable = interactable; }
  bool GetBlocksRaycasts() const { return m_BlocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }
  bool GetIgnoreParentGroups() const { return m_IgnoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore) { m_IgnoreParentGroups = ignore; }

  /// The combined state of the enabled groups on `object` and above it.
  static CanvasGroupState Evaluate(const Object& object);

 private:
  float m_Alpha = 1.0f;
  bool m_Interactable = true;
  bool m_BlocksRaycasts = true;
  bool m_IgnoreParentGroups = false;
};

}  // namespace Engine
