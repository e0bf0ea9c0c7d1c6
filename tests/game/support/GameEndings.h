#pragma once

#include "framework/event/EventPool.h"
#include "game/Base/GameEntry.h"
#include "game/Event/GameOverEventArgs.h"
#include "game/Event/GameSuccessEventArgs.h"
#include "game/Event/RestartGameEventArgs.h"

namespace Testing {

/// The three ways a game ends for what is on the map, as a test parameter: 0 game over,
/// 1 game success, 2 restart.
inline constexpr int GameEndingCount = 3;

/// Delivers the ending at once, then a second game over, which must be harmless.
inline void FireGameEndingTwice(const void* sender, int ending) {
  Framework::EventPool& events = Zavrin::GameEntry::Event();
  Framework::GameEventArgs* end = nullptr;
  switch (ending) {
    case 0: end = events.Acquire<Zavrin::GameOverEventArgs>(); break;
    case 1: end = events.Acquire<Zavrin::GameSuccessEventArgs>(); break;
    default: end = events.Acquire<Zavrin::RestartGameEventArgs>(); break;
  }
  events.FireNow(sender, end);
  events.FireNow(sender, events.Acquire<Zavrin::GameOverEventArgs>());
}

}  // namespace Testing
