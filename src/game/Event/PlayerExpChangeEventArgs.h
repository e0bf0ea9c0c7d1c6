#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// Experience, in two roles. A request (AddValue != 0, filled with Fill(addValue)) asks the player to
/// change its experience by AddValue; an announcement (AddValue == 0, filled with all four values)
/// tells the HUD the player's experience within its level now. Both are queued.
class PlayerExpChangeEventArgs final : public Framework::GameEventArgsOf<PlayerExpChangeEventArgs> {
 public:
  int MaxExp = 0;
  int CurrentExp = 0;
  float ExpPercent = 0.0f;
  int AddValue = 0;

  /// An announcement (addValue 0) or a request that also carries the current values.
  void Fill(int currentExp, int maxExp, float expPercent, int addValue) {
    CurrentExp = currentExp;
    MaxExp = maxExp;
    ExpPercent = expPercent;
    AddValue = addValue;
  }
  /// A request: only AddValue is set; the other fields keep what the recycled record held, so
  /// the player's handler reads nothing but AddValue.
  void Fill(int addValue) { AddValue = addValue; }
};

}  // namespace Zavrin
