#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The HUD's pickup button was pressed; fired at once, the player picks up, drops or switches an item.
class PlayerSkill1EventArgs final : public Framework::GameEventArgsOf<PlayerSkill1EventArgs> {};

}  // namespace Zavrin
