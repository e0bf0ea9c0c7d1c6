#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// Shows or hides the HUD's wife button when the player comes near a wife candidate or leaves it (queued).
class ShowWifeBtnEvent final : public Framework::GameEventArgsOf<ShowWifeBtnEvent> {
 public:
  bool IsActiveBtn = false;

  void Fill(bool isActiveBtn) { IsActiveBtn = isActiveBtn; }
};

}  // namespace Zavrin
