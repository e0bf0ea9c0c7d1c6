#pragma once

#include "framework/event/GameEventArgs.h"

namespace GameMain::Scripts::Event::Ad {

/// A rewarded video paid for a revive (queued by the native message receiver); the main
/// procedure starts a new game.
class AdPlayerRelifeEventArgs final : public Framework::GameEventArgsOf<AdPlayerRelifeEventArgs> {};

}  // namespace GameMain::Scripts::Event::Ad
