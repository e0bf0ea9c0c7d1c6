#pragma once

#include "framework/event/GameEventArgs.h"

namespace GameMain::Scripts::Event::Ad {

/// A rewarded video paid out experience (queued by the native message receiver). The HUD turns
/// it into an experience request to the player.
class AdPlayerEatingEventArgs final : public Framework::GameEventArgsOf<AdPlayerEatingEventArgs> {
 public:
  int AddExp = 0;

  void Fill(int addExp) { AddExp = addExp; }
};

}  // namespace GameMain::Scripts::Event::Ad
