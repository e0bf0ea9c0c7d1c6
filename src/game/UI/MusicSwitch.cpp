/*
 * Turns one on/off flag into the sound mutes and the icon's visibility.
 */
#include "game/UI/MusicSwitch.h"

#include "engine/core/Object.h"
#include "framework/setting/SettingManager.h"
#include "game/Base/GameEntry.h"
#include "game/Base/SettingKeys.h"
#include "game/Sound/SoundExtension.h"

namespace Zavrin::MusicSwitch {

// With nothing stored the fallback is "not muted", so the switch starts on.
bool IsStoredOn() { return !GameEntry::Setting().GetBool(SettingKeys::Muted("Music"), false); }

void Apply(bool on, Engine::Object* muteIcon) {
  SoundExtension::MuteAll(GameEntry::Sound(), !on);
  if (muteIcon != nullptr) muteIcon->SetActive(!on);
}

}  // namespace Zavrin::MusicSwitch
