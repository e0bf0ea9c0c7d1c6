#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// Shows or hides the HUD's home icon when the player passes the home door (queued).
class ShowHomeUiEventArgs final : public Framework::GameEventArgsOf<ShowHomeUiEventArgs> {
 public:
  bool IsActive = false;

  void Fill(bool isActive) { IsActive = isActive; }
};

}  // namespace Zavrin
