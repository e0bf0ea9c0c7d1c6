#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The HUD's wife button was pressed; fired at once, the player makes the wife candidate nearby family.
class PlayerSkill3EventArgs final : public Framework::GameEventArgsOf<PlayerSkill3EventArgs> {};

}  // namespace Zavrin
