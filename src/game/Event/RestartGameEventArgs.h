#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The player asked for a new game from the result form (queued). The player, the monsters and
/// the plain entities hide themselves for it.
class RestartGameEventArgs final : public Framework::GameEventArgsOf<RestartGameEventArgs> {
 public:
  /// Whether the restart should also leave the current procedure. No sender sets it and no
  /// handler reads it; it keeps whatever the record last carried.
  bool IsLeaveCurrentProcedure = false;
};

}  // namespace Zavrin
