#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The HUD's fly-up button was pressed; fired at once, the player climbs one step.
class PlayerUpEventArgs final : public Framework::GameEventArgsOf<PlayerUpEventArgs> {};

}  // namespace Zavrin
