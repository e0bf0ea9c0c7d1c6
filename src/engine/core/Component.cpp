/*
 * Folds the enable flag and the object's activity into one live state and calls OnLiveChanged only
 * when that state flips.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"

namespace Engine {

Transform& Component::GetTransform() const { return m_Object->GetTransform(); }
World& Component::GetWorld() const { return m_Object->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  UpdateLiveState();
}

bool Component::IsActiveAndEnabled() const {
  return m_Enabled && m_Object != nullptr && m_Object->IsActiveInHierarchy();
}

void Component::UpdateLiveState() {
  const bool live = IsActiveAndEnabled() && !m_Object->IsDestroyed();
  if (live == m_Live) return;
  // Stored before the hook runs, so a hook that calls SetEnabled is compared with the new state
  // and its nested switch is reported too.
  m_Live = live;
  OnLiveChanged(live);
}

}  // namespace Engine
