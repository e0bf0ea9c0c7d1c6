/*
 * Keeps the latest pointers, axes, buttons and control hints as values that stay until they are
 * overwritten or removed. Setters update an existing entry or add one; lookups add nothing, and
 * give null, 0, false or an empty view for what is not stored.
 */
#include "engine/ui/InputState.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void InputState::SetPointer(int id, const Vec2& position, bool pressed, PointerButton button) {
  for (PointerState& pointer : m_Pointers) {
    if (pointer.id == id) {
      pointer.position = position;
      pointer.pressed = pressed;
      pointer.button = button;
      return;
    }
  }
  m_Pointers.push_back(PointerState{id, position, pressed, button});
}

void InputState::RemovePointer(int id) {
  std::erase_if(m_Pointers, [id](const PointerState& p) { return p.id == id; });
}

// The result points into the pointer vector, so adding or removing a pointer can invalidate it.
const PointerState* InputState::FindPointer(int id) const {
  for (const PointerState& pointer : m_Pointers) {
    if (pointer.id == id) return &pointer;
  }
  return nullptr;
}

void InputState::SetAxis(std::string_view name, float value) {
  // NaN is caught first because std::clamp would pass it through; 1.7 is stored as 1, NaN as 0.
  const float safe = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
  auto it = m_Axes.find(name);
  if (it != m_Axes.end()) {
    it->second = safe;
  } else {
    m_Axes.emplace(std::string(name), safe);
  }
}

void InputState::RemoveAxis(std::string_view name) {
  auto it = m_Axes.find(name);
  if (it != m_Axes.end()) m_Axes.erase(it);
}

bool InputState::HasAxis(std::string_view name) const { return m_Axes.find(name) != m_Axes.end(); }

float InputState::GetAxis(std::string_view name) const {
  auto it = m_Axes.find(name);
  return it != m_Axes.end() ? it->second : 0.0f;
}

void InputState::SetButton(std::string_view name, bool down) {
  auto it = m_Buttons.find(name);
  if (it != m_Buttons.end()) {
    it->second = down;
  } else {
    m_Buttons.emplace(std::string(name), down);
  }
}

bool InputState::GetButton(std::string_view name) const {
  auto it = m_Buttons.find(name);
  return it != m_Buttons.end() && it->second;
}

void InputState::SetControlHint(std::string_view control, std::string_view hint) {
  const auto it = m_ControlHints.find(control);
  if (it != m_ControlHints.end()) {
    // A known control keeps its entry even when its hint becomes empty.
    it->second.assign(hint.data(), hint.size());
  } else if (!hint.empty()) {
    m_ControlHints.emplace(std::string(control), std::string(hint));
  }
}

// The view refers to the stored string, so a later SetControlHint for that control can invalidate
// it.
std::string_view InputState::GetControlHint(std::string_view control) const {
  const auto it = m_ControlHints.find(control);
  return it != m_ControlHints.end() ? std::string_view(it->second) : std::string_view();
}

}  // namespace Engine
