/*
 * Tracks toggles by non-owning pointers and switches the others off when one goes on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

ToggleGroup::~ToggleGroup() {
  // Toggles may outlive the group; a stale m_Group would make their destructor call Unregister on
  // it.
  for (Toggle* toggle : m_Toggles) toggle->m_Group = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end()) m_Toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(m_Toggles, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  // A copy: a listener may move toggles between groups.
  const std::vector<Toggle*> toggles = m_Toggles;
  for (Toggle* other : toggles) {
    // This does not recurse: Toggle::Set calls back only when switching on.
    if (other != &toggle) other->SetIsOn(false);
  }
}

}  // namespace Engine
