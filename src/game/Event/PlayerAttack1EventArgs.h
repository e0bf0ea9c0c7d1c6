#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The HUD's attack button was pressed; fired at once, handled by the player.
class PlayerAttack1EventArgs final : public Framework::GameEventArgsOf<PlayerAttack1EventArgs> {};

}  // namespace Zavrin
