#pragma once

#include "game/Platform/INativeLayer.h"

namespace MyGameNameSpace {

/// A platform object: what the ad component asks of the platform the build runs on. Each
/// operation reports whether the platform took the request.
class IPlatform {
 public:
  virtual ~IPlatform() = default;

  /// Whether the game may close itself (else the platform is asked to quit it).
  virtual bool AllowVeltaQuit() = 0;
  /// args: the reward key.
  virtual bool ShowRewardedVideoAd(const NativeArgs& args) = 0;
  /// args: none.
  virtual bool ShowInterstitialAd(const NativeArgs& args) = 0;
  /// args: the display language's number.
  virtual bool Quit(const NativeArgs& args) = 0;
};

}  // namespace MyGameNameSpace
