/*
 * Keeps a slider's value within its range and turns presses and drags into values. Each write to
 * the value goes through Constrain, and listeners are fired from Set alone, so changing the range
 * or the rounding stays silent. A pointer event runs through SetFromPointer, SetNormalizedValue
 * and SetValue to Set.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Slider::SetRange(float minValue, float maxValue) {
  if (maxValue < minValue) std::swap(minValue, maxValue);
  m_MinValue = minValue;
  m_MaxValue = maxValue;
  m_Value = Constrain(m_Value);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  m_WholeNumbers = wholeNumbers;
  m_Value = Constrain(m_Value);
}

float Slider::Constrain(float value) const {
  // NaN would pass through std::clamp and, never equal to itself, defeat the no-change test in
  // Set.
  if (std::isnan(value)) value = m_MinValue;
  value = std::clamp(value, m_MinValue, m_MaxValue);
  return m_WholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  value = Constrain(value);
  if (value == m_Value) return;
  m_Value = value;
  if (notify) m_OnValueChanged.Invoke(value);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::GetNormalizedValue() const {
  const float range = m_MaxValue - m_MinValue;
  return range > 0.0f ? (m_Value - m_MinValue) / range : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(m_MinValue + (m_MaxValue - m_MinValue) * fraction);
}

void Slider::SetFromPointer(const PointerEventData& event) {
  if (!event.IsPrimary() || !IsInteractable()) return;
  const RectTransform* rect = GetObject().GetComponent<RectTransform>();
  if (rect == nullptr) return;
  const Rect screen = rect->GetScreenRect();
  if (screen.size.x <= 0.0f) return;
  // With a left edge at 100 and a width of 200, x = 150 gives 0.25; dragging past an edge holds
  // the end value.
  SetNormalizedValue(std::clamp((event.position.x - screen.min.x) / screen.size.x, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& event) { SetFromPointer(event); }

void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event); }

}  // namespace Engine
