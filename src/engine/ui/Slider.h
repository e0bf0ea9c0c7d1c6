#pragma once

#include <string>

#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

/// A value between a minimum and a maximum, set by pressing or dragging along the
/// widget's rectangle from left (minimum) to right (maximum).
class Slider : public Selectable, public PointerDownHandler, public DragHandler {
 public:
  std::string_view TypeName() const override { return "Slider"; }

  float GetMinValue() const { return m_MinValue; }
  float GetMaxValue() const { return m_MaxValue; }
  /// A reversed range is swapped; the value is clamped into the new range (no notification).
  void SetRange(float minValue, float maxValue);
  bool GetWholeNumbers() const { return m_WholeNumbers; }
  void SetWholeNumbers(bool wholeNumbers);

  float GetValue() const { return m_Value; }
  /// Clamped (and rounded with whole numbers); listeners hear a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// Value as a fraction of the range, 0..1.
  float GetNormalizedValue() const;
  void SetNormalizedValue(float fraction);
  UiEvent<float>& OnValueChanged() { return m_OnValueChanged; }

  const std::string& GetOnValueChangedOperation() const { return m_OnValueChangedOperation; }
  void SetOnValueChangedOperation(std::string operation) { m_OnValueChangedOperation = std::move(operation); }

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(const PointerEventData& event);

  float m_MinValue = 0.0f;
  float m_MaxValue = 1.0f;
  float m_Value = 0.0f;
  bool m_WholeNumbers = false;
  UiEvent<float> m_OnValueChanged;
  std::string m_OnValueChangedOperation;
};

}  // namespace Engine
