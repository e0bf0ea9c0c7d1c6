#pragma once

#include "framework/event/GameEventArgs.h"

namespace Zavrin {

/// Stamina, in two roles. A request (AddValue != 0, filled with Fill(addValue)) asks the player to
/// change its stamina by AddValue; an announcement (AddValue == 0, filled with all four values)
/// tells the HUD the player's stamina now. Both are queued.
class PlayerSpChangeEventArgs final : public Framework::GameEventArgsOf<PlayerSpChangeEventArgs> {
 public:
  int MaxSp = 0;
  int CurrentSp = 0;
  float SpPercent = 0.0f;
  int AddValue = 0;

  /// An announcement (addValue 0) or a request that also carries the current values.
  void Fill(int currentSp, int maxSp, float spPercent, int addValue) {
    CurrentSp = currentSp;
    MaxSp = maxSp;
    SpPercent = spPercent;
    AddValue = addValue;
  }
  /// A request: only AddValue is set; the other fields keep what the recycled record held, so
  /// the player's handler reads nothing but AddValue.
  void Fill(int addValue) { AddValue = addValue; }
};

}  // namespace Zavrin
