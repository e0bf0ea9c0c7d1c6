#pragma once

namespace Engine {
class Object;
}

namespace Zavrin {

/// The sound switch the menu and the pause screen share.
namespace MusicSwitch {

/// On unless the music was muted ("Setting.MusicMuted").
bool IsStoredOn();
/// Mutes (off) or unmutes (on) music, world sounds and UI sounds together, each remembered in
/// its setting, and shows `muteIcon` (when there is one) while the switch is off.
void Apply(bool on, Engine::Object* muteIcon);

}  // namespace MusicSwitch

}  // namespace Zavrin
