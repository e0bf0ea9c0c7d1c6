#pragma once

namespace MyGameNameSpace {

/// What the simulated native layer has on the screen: nothing, a rewarded video being
/// "watched" (full screen, with the seconds until its reward) or an interstitial that closes
/// by itself. A video covers an interstitial shown at the same time.
struct SimulatedAdScreen {
  enum class Kind { None, RewardedVideo, Interstitial };

  Kind kind = Kind::None;
  /// Real seconds until the video pays out or the interstitial closes (0 or more).
  double secondsLeft = 0.0;

  bool Shown() const { return kind != Kind::None; }
  friend bool operator==(const SimulatedAdScreen&, const SimulatedAdScreen&) = default;
};

}  // namespace MyGameNameSpace
