#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// A stage property slows the monsters down. Nothing sends it yet; monsters listen for it.
class PlayerSlowDownEventArgs final : public Framework::GameEventArgsOf<PlayerSlowDownEventArgs> {};

}  // namespace Zavrin
