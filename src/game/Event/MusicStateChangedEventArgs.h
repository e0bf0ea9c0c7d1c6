#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The world-sound mute state changed; ambient sound sources follow it. Nothing sends it yet, so sources take
/// the state they find when they are created.
class MusicStateChangedEventArgs final : public Framework::GameEventArgsOf<MusicStateChangedEventArgs> {};

}  // namespace Zavrin
