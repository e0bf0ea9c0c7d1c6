#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// Shows or hides the HUD's pickup button: a collection item when the player enters or leaves its zone, the
/// player after a pickup or drop (queued).
class ShowPickupBtnEvent final : public Framework::GameEventArgsOf<ShowPickupBtnEvent> {
 public:
  bool IsActivePickupBtn = false;

  void Fill(bool isActivePickupBtn) { IsActivePickupBtn = isActivePickupBtn; }
};

}  // namespace Zavrin
