#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Platform/INativeLayer.h"
#include "game/Platform/SimulatedAdScreen.h"

namespace MyGameNameSpace {

/// The native layer of the desktop and headless builds, where no phone answers: a rewarded
/// video is "watched" for a while and then pays out its reward key, an interstitial stays on
/// the screen for a moment and closes by itself, the game is always allowed to close itself,
/// and "Quit" closes it. The wait is real (unscaled) time, so a paused game still gets its
/// reward; 0 pays out on the next frame. What is on the screen goes to Replies::show, which
/// draws it (SimulatedAdOverlay); nothing of it feeds back into the game.
class SimulatedNativeLayer final : public INativeLayer {
 public:
  struct Replies {
    /// Where a watched video's reward key goes (the game's message receiver).
    std::function<void(std::string_view key)> msgProcess;
    /// Closes the application.
    std::function<void()> quit;
    /// Told what is on the screen whenever that changes: at each request, at every Update
    /// while something is shown (the seconds left run down) and once more when it closes,
    /// before a reward due at that moment is paid out.
    std::function<void(const SimulatedAdScreen& screen)> show;
  };

  /// How long an interstitial stays when videos take time; a layer that pays out at once
  /// (headless runs) closes its interstitials at the next Update too.
  static constexpr double InterstitialSeconds = 1.5;

  /// A negative or non-finite delay counts as 0.
  SimulatedNativeLayer(Replies replies, double rewardDelaySeconds = 0.0);

  NativeResult Call(std::string_view method, const NativeArgs& args) override;
  /// Pays out, in the order asked, every reward whose wait is over.
  void Update(float realSeconds) override;

  double RewardDelaySeconds() const { return m_RewardDelay; }
  void SetRewardDelaySeconds(double seconds);
  /// Videos still being "watched".
  std::size_t PendingRewards() const { return m_Pending.size(); }
  /// What is on the screen now: the video due first while any plays, else an open
  /// interstitial, else nothing.
  SimulatedAdScreen Screen() const;

 private:
  struct PendingReward {
    std::string key;
    double dueAt = 0.0;
  };

  double CurrentInterstitialSeconds() const { return m_RewardDelay > 0.0 ? InterstitialSeconds : 0.0; }
  /// Tells Replies::show the screen when it is shown or has just changed.
  void Present();

  Replies m_Replies;
  double m_RewardDelay = 0.0;
  double m_Clock = 0.0;
  std::vector<PendingReward> m_Pending;
  std::vector<PendingReward> m_Due;  // kept between updates: paying out allocates nothing
  bool m_InterstitialOpen = false;
  double m_InterstitialClosesAt = 0.0;
  SimulatedAdScreen m_Presented;
};

}  // namespace MyGameNameSpace
