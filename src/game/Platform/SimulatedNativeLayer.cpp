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
    Present();
    return NativeResult::Value(0);
  }
  if (method == AdMethodName::ShowInterstitialAd) {
    // Written as it is, without formatting: play asks for interstitials often, and a frame
    // of play should not allocate for them.
    Framework::Log::Write(Framework::LogLevel::Info, "Simulated interstitial advertisement shown.");
    // A second one while the first is open starts its time again, as one more would.
    m_InterstitialOpen = true;
    m_InterstitialClosesAt = m_Clock + CurrentInterstitialSeconds();
    Present();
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
  if (m_InterstitialOpen && m_InterstitialClosesAt <= m_Clock) m_InterstitialOpen = false;
  const auto isDue = [this](const PendingReward& reward) { return reward.dueAt <= m_Clock; };
  // Take the due ones out first: a reward's handler may ask for the next video. The list is
  // borrowed for the payout, so a handler that reaches Update again finds it empty.
  std::vector<PendingReward> due = std::move(m_Due);
  due.clear();
  for (PendingReward& reward : m_Pending) {
    if (isDue(reward)) due.push_back(std::move(reward));
  }
  std::erase_if(m_Pending, isDue);
  // The video closes before its reward arrives, as it does on a phone.
  Present();
  for (const PendingReward& reward : due) {
    if (m_Replies.msgProcess) m_Replies.msgProcess(reward.key);
  }
  due.clear();
  m_Due = std::move(due);
}

SimulatedAdScreen SimulatedNativeLayer::Screen() const {
  if (!m_Pending.empty()) {
    double dueAt = m_Pending.front().dueAt;
    for (const PendingReward& reward : m_Pending) dueAt = std::min(dueAt, reward.dueAt);
    return {SimulatedAdScreen::Kind::RewardedVideo, std::max(0.0, dueAt - m_Clock)};
  }
  if (m_InterstitialOpen)
    return {SimulatedAdScreen::Kind::Interstitial, std::max(0.0, m_InterstitialClosesAt - m_Clock)};
  return {};
}

void SimulatedNativeLayer::Present() {
  const SimulatedAdScreen screen = Screen();
  if (!screen.Shown() && !m_Presented.Shown()) return;
  m_Presented = screen;
  if (m_Replies.show) m_Replies.show(screen);
}

}  // namespace MyGameNameSpace
