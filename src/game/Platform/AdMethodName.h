#pragma once

#include <string_view>

namespace MyGameNameSpace {

/// The names of the native methods the game calls.
namespace AdMethodName {

/// One text argument, the reward key; no result.
inline constexpr std::string_view ShowRewardedVideoAd = "ShowRewardedVideoAd";
/// No argument; no result.
inline constexpr std::string_view ShowInterstitialAd = "ShowInterstitialAd";
/// No argument; 0 means the game may close itself.
inline constexpr std::string_view AllowVeltaQuit = "AllowVeltaQuit";
/// One whole number, the display language's number; no result.
inline constexpr std::string_view Quit = "Quit";

}  // namespace AdMethodName

}  // namespace MyGameNameSpace
