#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The player levelled up (queued by the player's data). The HUD refreshes its level display;
/// the hit-point fields are not filled by the sender and carry the record's last values.
class PlayerUpChangeEventArgs final : public Framework::GameEventArgsOf<PlayerUpChangeEventArgs> {
 public:
  int MaxHp = 0;
  int CurrentHp = 0;
  float HpPercent = 0.0f;

  void Fill(int currentHp, int maxHp, float hpPercent) {
    CurrentHp = currentHp;
    MaxHp = maxHp;
    HpPercent = hpPercent;
  }
};

}  // namespace Zavrin
