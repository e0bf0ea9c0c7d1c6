// The volume sliders of the menu and the pause screen: they show the sound groups' volumes and
// set them (and so the settings that keep them) as they move.
#include <gtest/gtest.h>

#include <string>

#include "GameFlow.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/GameEntry.h"
#include "game/Sound/SoundExtension.h"
#include "game/UI/VolumeSlider.h"

namespace Zavrin {
namespace {

// Looks through the world's VolumeSlider components for one whose parent object is called row, and
// returns the Slider on the same object as that component. The first match wins, and a name nobody
// carries gives null. The name alone does not tell which form a row belongs to.
Engine::Slider* SliderOf(Testing::GameFlow& game, const std::string& row) {
  for (VolumeSlider* volume : game.World().FindComponents<VolumeSlider>()) {
    const Engine::Transform* parent = volume->GetObject().GetTransform().GetParent();
    if (parent != nullptr && parent->GetObject().GetName() == row)
      return volume->GetObject().GetComponent<Engine::Slider>();
  }
  return nullptr;
}

// Asks the sound group itself, not the slider or the stored setting, so the checks below tell the
// three apart.
float Volume(std::string_view group) { return SoundExtension::GetVolume(GameEntry::Sound(), group); }

TEST(VolumeSliderFlow, TheSlidersShowAndSetTheVolumesTheSettingsKeep) {
  Testing::GameFlow game;
  ASSERT_TRUE(game.StepUntilForm("MenuForm"));
  game.Step(2);
  Engine::Slider* music = SliderOf(game, "MusicVolume");
  Engine::Slider* sound = SliderOf(game, "SoundVolume");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(sound, nullptr);
  EXPECT_FLOAT_EQ(music->GetValue(), 0.6f) << "the music volume the menu sets on entry";
  EXPECT_FLOAT_EQ(sound->GetValue(), 1.0f);

  music->SetValue(0.25f);
  EXPECT_FLOAT_EQ(Volume("Music"), 0.25f);
  // The default of -1 is no volume a slider could give, so a setting that was never written fails
  // here.
  EXPECT_FLOAT_EQ(GameEntry::Setting().GetFloat("Setting.MusicVolume", -1.0f), 0.25f);
  sound->SetValue(0.5f);
  EXPECT_FLOAT_EQ(Volume("Sound"), 0.5f);
  EXPECT_FLOAT_EQ(Volume("UISound"), 0.5f) << "the sound slider sets the UI's sounds too";
  EXPECT_FLOAT_EQ(GameEntry::Setting().GetFloat("Setting.UISoundVolume", -1.0f), 0.5f);
  // The picture has to follow the value: at 0.5 the fill covers half and the handle's left anchor
  // sits halfway along.
  const Engine::Transform* fill = sound->GetObject().GetTransform().Find(VolumeSlider::FillName);
  const Engine::Transform* handle = sound->GetObject().GetTransform().Find(VolumeSlider::HandleName);
  ASSERT_NE(fill, nullptr);
  ASSERT_NE(handle, nullptr);
  EXPECT_FLOAT_EQ(fill->GetObject().GetComponent<Engine::Image>()->GetFillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(handle->GetObject().GetComponent<Engine::RectTransform>()->GetAnchorMin().x, 0.5f);

  // The pause screen shows what the menu set.
  Player* player = game.EnterAGame();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(game.Call("GameForm", "OnPauseBtnClick"));
  ASSERT_TRUE(game.StepUntilForm("ResultForm"));
  game.Step();
  Engine::Slider* paused = nullptr;
  for (VolumeSlider* volume : game.World().FindComponents<VolumeSlider>()) {
    // Here the slider is picked by the form that holds it, compared by address, and then by the
    // first group it drives. The sound slider drives several groups, with "Sound" at the front.
    if (volume->GetObject().GetComponentInParent<Framework::UIForm>() ==
        &game.Form("ResultForm")->GetUIForm()) {
      if (volume->GetGroups().front() == "Sound") paused = volume->GetObject().GetComponent<Engine::Slider>();
    }
  }
  ASSERT_NE(paused, nullptr);
  EXPECT_FLOAT_EQ(paused->GetValue(), 0.5f);
  // Volume zero and mute are separate states, so dragging to the end must not flip the mute
  // switch.
  paused->SetValue(0.0f);
  EXPECT_FLOAT_EQ(Volume("Sound"), 0.0f) << "a volume of nothing, the mute switch left as it was";
  EXPECT_FALSE(SoundExtension::IsMuted(GameEntry::Sound(), "Sound"));
}

}  // namespace
}  // namespace Zavrin
