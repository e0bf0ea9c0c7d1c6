#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The game is over: the player's hit points or stamina ran out. Queued by the player; the main procedure,
/// the game mode and every shown entity react.
class GameOverEventArgs final : public Framework::GameEventArgsOf<GameOverEventArgs> {};

}  // namespace Zavrin
