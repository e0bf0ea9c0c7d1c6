#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {
class Image;
class RectTransform;
class Slider;
}  // namespace Engine

namespace Zavrin {

/// A volume control: the Slider on its object shows the volume of its sound groups (the first
/// one's) whenever it is shown and sets all of them as it moves, through SoundExtension, so
/// the "Setting.<Group>Volume" keys keep it. Its child "Fill" (a filled image) and "Handle"
/// follow the value. The mute switch stays the one switch it is.
class VolumeSlider : public Engine::Behaviour {
 public:
  static constexpr std::string_view FillName = "Fill";
  static constexpr std::string_view HandleName = "Handle";

  std::string_view TypeName() const override { return "VolumeSlider"; }

  const std::vector<std::string>& GetGroups() const { return m_Groups; }
  void SetGroups(std::vector<std::string> groups) { m_Groups = std::move(groups); }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Show(float value);

  std::vector<std::string> m_Groups;
  Engine::Slider* m_Slider = nullptr;
  Engine::Image* m_Fill = nullptr;
  Engine::RectTransform* m_Handle = nullptr;
};

}  // namespace Zavrin
