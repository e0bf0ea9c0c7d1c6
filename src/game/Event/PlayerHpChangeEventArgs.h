#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// The player's hit points as the HUD shows them: sent when the player is shown (queued), when it
/// is damaged (at once) and by the main procedure when a game starts.
class PlayerHpChangeEventArgs final : public Framework::GameEventArgsOf<PlayerHpChangeEventArgs> {
 public:
  int MaxHp = 0;
  int CurrentHp = 0;
  float HpPercent = 0.0f;  // CurrentHp / MaxHp

  void Fill(int currentHp, int maxHp, float hpPercent) {
    CurrentHp = currentHp;
    MaxHp = maxHp;
    HpPercent = hpPercent;
  }
};

}  // namespace Zavrin
