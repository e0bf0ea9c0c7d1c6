#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The game is won. Nothing sends it yet; the main procedure and the entities listen so that a win can end a
/// game the way a loss does.
class GameSuccessEventArgs final : public Framework::GameEventArgsOf<GameSuccessEventArgs> {};

}  // namespace Zavrin
