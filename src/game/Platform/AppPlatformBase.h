#pragma once

#include "game/Platform/IPlatform.h"

namespace MyGameNameSpace {

/// The base of every platform object; each platform answers all four operations itself.
class AppPlatformBase : public IPlatform {
 public:
  bool AllowVeltaQuit() override = 0;
  bool ShowRewardedVideoAd(const NativeArgs& args) override = 0;
  bool ShowInterstitialAd(const NativeArgs& args) override = 0;
  bool Quit(const NativeArgs& args) override = 0;
};

}  // namespace MyGameNameSpace
