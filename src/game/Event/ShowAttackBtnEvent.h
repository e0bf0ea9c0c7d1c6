#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// Shows or hides the HUD's attack button when prey comes into reach or leaves it (queued).
class ShowAttackBtnEvent final : public Framework::GameEventArgsOf<ShowAttackBtnEvent> {
 public:
  bool IsActiveBtn = false;

  void Fill(bool isActiveBtn) { IsActiveBtn = isActiveBtn; }
};

}  // namespace Zavrin
