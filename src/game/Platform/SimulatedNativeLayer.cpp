#include "game/Platform/SimulatedNativeLayer.h"

#include <algorithm>
#include <cmath>

#include "framework/log/Log.h"
#include "game/Platform/AdMethodName.h"

namespace MyGameNameSpace {

SimulatedNativeLayer::SimulatedNativeLayer(Replies replies, double rewardDelaySeconds)
    : m_Replies(std::move(replies)) {
  SetRewardDelaySeconds(rewardDelaySeconds);
}

void SimulatedNativeLayer::SetRewardDelaySeconds(double seconds) {
  m_RewardDelay = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

NativeResult SimulatedNativeLayer::Call(std::string_view method, const NativeArgs& args) {
  if (method == AdMethodName::ShowRewardedVideoAd) {
    // A request without a key still "plays": its empty reward is the receiver's to refuse.
    std::string key = args.empty() ? std::string() : NativeArgumentText(args.front());
    Framework::Log::Info("Simulated rewarded video '{0}' plays for {1} s.", key, m_RewardDelay);
    m_Pending.push_back({std::move(key), m_Clock + m_RewardDelay});
    return NativeResult::Value(0);
  }
  if (method == AdMethodName::ShowInterstitialAd) {
    // Written as it is, without formatting: play asks for interstitials often, and a frame
    // of play should not allocate for them.
    Framework::Log::Write(Framework::LogLevel::Info, "Simulated interstitial advertisement shown.");
    return NativeResult::Value(0);
  }
  if (method == AdMethodName::AllowVeltaQuit) return NativeResult::Value(0);
  if (method == AdMethodName::Quit) {
    if (m_Replies.quit) m_Replies.quit();
    return NativeResult::Value(0);
  }
  return NativeResult::Error("the activity has no method '" + std::string(method) + "'");
}

void SimulatedNativeLayer::Update(float realSeconds) {
  if (std::isfinite(realSeconds) && realSeconds > 0.0f) m_Clock += realSeconds;
  const auto isDue = [this](const PendingReward& reward) { return reward.dueAt <= m_Clock; };
  if (std::none_of(m_Pending.begin(), m_Pending.end(), isDue)) return;
  // Take the due ones out first: a reward's handler may ask for the next video.
  std::vector<PendingReward> due;
  std::vector<PendingReward> waiting;
  for (PendingReward& reward : m_Pending) (isDue(reward) ? due : waiting).push_back(std::move(reward));
  m_Pending = std::move(waiting);
  for (const PendingReward& reward : due) {
    if (m_Replies.msgProcess) m_Replies.msgProcess(reward.key);
  }
}

}  // namespace MyGameNameSpace
