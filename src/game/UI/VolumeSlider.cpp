/*
 * Ties a slider to the volume of a list of sound groups and draws its fill and handle. Moving the
 * slider writes the volume to each group and redraws; enabling the object reads the first group's
 * volume back into the slider. Without a slider, neither happens.
 */
#include "game/UI/VolumeSlider.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/Base/GameEntry.h"
#include "game/Sound/SoundExtension.h"

namespace Zavrin {

void VolumeSlider::Awake() {
  m_Slider = GetObject().GetComponent<Engine::Slider>();
  if (Engine::Transform* fill = GetObject().GetTransform().Find(FillName)) {
    m_Fill = fill->GetObject().GetComponent<Engine::Image>();
  }
  if (Engine::Transform* handle = GetObject().GetTransform().Find(HandleName)) {
    m_Handle = handle->GetObject().GetComponent<Engine::RectTransform>();
  }
  if (m_Slider == nullptr) return;
  m_Slider->OnValueChanged().AddListener([this](float value) {
    if (GameEntry::IsReady()) {
      for (const std::string& group : m_Groups) SoundExtension::SetVolume(GameEntry::Sound(), group, value);
    }
    Show(value);
  });
}

// The value is set without notifying, since the listener from Awake would otherwise write the
// first group's volume over the other groups.
void VolumeSlider::OnEnable() {
  if (m_Slider == nullptr || m_Groups.empty() || !GameEntry::IsReady()) return;
  // The volume may have changed while it was hidden (the menu sets the music's on entry).
  m_Slider->SetValueWithoutNotify(SoundExtension::GetVolume(GameEntry::Sound(), m_Groups.front()));
  Show(m_Slider->GetNormalizedValue());
}

void VolumeSlider::Show(float value) {
  // The normalized value replaces the argument, which the listener passes in the slider's own
  // range: on a range of 0 to 10, a value of 5 fills half and anchors the handle at 0.5.
  if (m_Slider != nullptr) value = m_Slider->GetNormalizedValue();
  if (m_Fill != nullptr) m_Fill->SetFillAmount(value);
  if (m_Handle != nullptr) {
    m_Handle->SetAnchorMin(Engine::Vec2(value, 0.5f));
    m_Handle->SetAnchorMax(Engine::Vec2(value, 0.5f));
  }
}

}  // namespace Zavrin
