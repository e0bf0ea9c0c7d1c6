#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Platform/INativeLayer.h"

namespace MyGameNameSpace {

/// The native layer of the desktop and headless builds, where no phone answers: a rewarded
/// video is "watched" for a while and then pays out its reward key, an interstitial is only
/// logged, the game is always allowed to close itself, and "Quit" closes it. The wait is real
/// (unscaled) time, so a paused game still gets its reward; 0 pays out on the next frame.
class SimulatedNativeLayer final : public INativeLayer {
 public:
  struct Replies {
    /// Where a watched video's reward key goes (the game's message receiver).
    std::function<void(std::string_view key)> msgProcess;
    /// Closes the application.
    std::function<void()> quit;
  };

  /// A negative or non-finite delay counts as 0.
  SimulatedNativeLayer(Replies replies, double rewardDelaySeconds = 0.0);

  NativeResult Call(std::string_view method, const NativeArgs& args) override;
  /// Pays out, in the order asked, every reward whose wait is over.
  void Update(float realSeconds) override;

  double RewardDelaySeconds() const { return m_RewardDelay; }
  void SetRewardDelaySeconds(double seconds);
  /// Videos still being "watched".
  std::size_t PendingRewards() const { return m_Pending.size(); }

 private:
  struct PendingReward {
    std::string key;
    double dueAt = 0.0;
  };

  Replies m_Replies;
  double m_RewardDelay = 0.0;
  double m_Clock = 0.0;
  std::vector<PendingReward> m_Pending;
};

}  // namespace MyGameNameSpace
