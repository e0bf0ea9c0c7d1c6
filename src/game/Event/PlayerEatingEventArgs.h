#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The player started eating something (food touched, prey eaten; queued). The HUD runs its eating
/// bar and then asks the player for AddSp stamina and AddExp experience.
class PlayerEatingEventArgs final : public Framework::GameEventArgsOf<PlayerEatingEventArgs> {
 public:
  bool IsEating = false;
  int AddSp = 0;
  int AddExp = 0;

  void Fill(bool isEating, int addSp, int addExp) {
    IsEating = isEating;
    AddSp = addSp;
    AddExp = addExp;
  }
};

}  // namespace Zavrin
