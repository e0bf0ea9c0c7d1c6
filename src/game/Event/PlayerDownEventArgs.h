#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The HUD's fly-down button was pressed; fired at once, the player sinks one step.
class PlayerDownEventArgs final : public Framework::GameEventArgsOf<PlayerDownEventArgs> {};

}  // namespace Zavrin
